#include "net/services/asset_web_api.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/date_time.h"
#include "engine/core/application.h"
#include "framework/core/time_mgr.h"

namespace NetLayer {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kEightHoursMs = 8LL * 60 * 60 * 1000;

// A name from outside input stays inside the data folder: relative, with no ".." part.
bool StaysInside(const fs::path& name) {
  // A rooted name has to be refused because joining it to the data folder with "/" would drop the
  // folder from the path.
  if (name.empty() || name.has_root_path()) return false;
  return std::none_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; });
}

bool WriteWhole(const fs::path& file, const engine::Bytes& data) {
  std::error_code error;
  // The error is not examined here: if the folder cannot be made, opening the file fails and the
  // final check reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.flush();
  // Closed before the check, because buffered bytes may fail to reach the file only at this point,
  // which sets the fail state.
  out.close();
  return !out.fail();
}

std::string_view BodyText(const engine::Bytes& body) {
  return {reinterpret_cast<const char*>(body.data()), body.size()};
}

}  // namespace

std::string AssetWebApi::LocalUrl(const std::string& path, bool streamingAssets) const {
  if (streamingAssets && onAndroid_) return path;
  return "file://" + path;
}

void AssetWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  BaseWebApi::AssembleKilnWebRequest(webRequest, retry);
  webRequest->request->SetMaxReplyBytes(kMaxReplyBytes);
}

void AssetWebApi::OnRequestSend(const WebRequest::Ptr& /*request*/, std::int64_t /*timestamp*/) {}

void AssetWebApi::PrepareBuilder(RequestBuilder& /*builder*/) {}

void AssetWebApi::HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) {
  auto* record = dynamic_cast<AssetResponse*>(&result);
  const engine::WebRequest* http = response.request ? response.request->request.get() : nullptr;
  // Only a transfer that did not complete is reported. A completed one with a status such as 404
  // just leaves bOK false further down.
  if (response.action != RespAction::TRUE) {
    // Without a request object the code is reported as 0, and the builder's path stands in for the
    // URL.
    const std::string code = std::to_string(http ? http->ResponseCode() : 0);
    // The reported time is NowTime moved eight hours ahead before it is formatted.
    const std::string when = engine::FormatDateTime(TimeMgr::Instance().NowTime().millis + kEightHoursMs);
    AppFace::Instance().Upload("download_fail", http ? http->Url() : builder.Path(), code, "", when);
    return;
  }
  if (!record || !http || http->IsHttpError() || http->ResponseCode() != 200) return;
  record->bOK = true;
  record->data = http->Data();
}

engine::Promise<AssetResponse> AssetWebApi::Fetch(const std::string& url) {
  return Send<AssetResponse>(RequestBuilder::Create(url, "GET"));
}

engine::Promise<bool> AssetWebApi::Download(const std::string& url) {
  return Fetch(url).Then([](const AssetResponse& reply) { return reply.bOK; });
}

engine::Promise<bool> AssetWebApi::DownloadAtLocal(const std::string& url, bool streamingAssets) {
  return Download(LocalUrl(url, streamingAssets));
}

engine::Promise<std::optional<engine::Bytes>> AssetWebApi::LoadDataAtLocal(const std::string& url, bool streamingAssets) {
  RequestBuilder builder = RequestBuilder::Create(LocalUrl(url, streamingAssets), "GET");
  builder.SetSync(true).SetIndicator(false).SetInterrupt(true).SetTimeOut(kLocalTimeOut);
  return Send<AssetResponse>(std::move(builder)).Then([](const AssetResponse& reply) {
    return reply.bOK ? std::optional<engine::Bytes>(reply.data) : std::nullopt;
  });
}

engine::Promise<std::optional<engine::Bytes>> AssetWebApi::DownloadAndWriteToLocal(const std::string& url,
                                                                                   const std::string& saveName, bool sync,
                                                                                   bool indicator, bool interrupt) {
  RequestBuilder builder = RequestBuilder::Create(url, "GET");
  builder.SetSync(sync).SetIndicator(indicator).SetInterrupt(interrupt).SetTimeOut(kLocalTimeOut);
  // Resolved by hand because the result depends on two steps, the download and then the write; the
  // continuations hold copies that settle the promise returned here.
  engine::Promise<std::optional<engine::Bytes>> answer;
  Send<AssetResponse>(std::move(builder)).Then([answer, saveName](const AssetResponse& reply) {
    if (!reply.bOK) return answer.Resolve(std::nullopt);
    engine::Bytes data = reply.data;
    // WriteToLocal has finished writing by the time it returns, so data can then be moved into the
    // continuation.
    WriteToLocal(data, saveName).Then([answer, data = std::move(data)](bool written) {
      answer.Resolve(written ? std::optional<engine::Bytes>(data) : std::nullopt);
    });
  });
  return answer;
}

engine::Promise<bool> AssetWebApi::WriteToLocal(const engine::Bytes& data, const std::string& saveName) {
  const fs::path name(saveName);
  // Checked before the disk is touched: "../a.png" resolves false and creates nothing, while
  // "pics/a.png" also creates the folder "pics" if needed.
  if (!StaysInside(name)) return engine::Promise<bool>::Resolved(false);
  const bool written = WriteWhole(fs::path(engine::Application::persistentDataPath()) / name, data);
  return engine::Promise<bool>::Resolved(written);
}

std::shared_ptr<engine::Texture> AssetWebApi::TextureFromImage(const engine::Bytes& body) {
  engine::Result<std::shared_ptr<engine::Texture>> texture = engine::Texture::FromImageBytes(BodyText(body));
  return texture ? std::move(texture).Value() : nullptr;
}

std::shared_ptr<engine::Sprite> AssetWebApi::SpriteFromImage(const engine::Bytes& body) {
  std::shared_ptr<engine::Texture> texture = TextureFromImage(body);
  // Dropping a row at the top and the bottom leaves nothing of a picture under 3 pixels high.
  if (!texture || texture->height() < 3) return nullptr;
  const float height = static_cast<float>(texture->height());
  // The width shrinks by the same factor as the height, which keeps the proportions: a 200 by 100
  // picture gives a cut of 98 and a width of 200 * 98 / 100 = 196, starting at row 1.
  const float cut = height - 2;
  const engine::Rect rect{0, 1, static_cast<float>(texture->width()) * cut / height, cut};
  return std::make_shared<engine::Sprite>(std::move(texture), rect, glm::vec2{0.5f, 0.5f});
}

std::shared_ptr<engine::AudioClip> AssetWebApi::ClipFromSound(const engine::Bytes& body, const WebResponse& source) {
  const std::string url = source.request && source.request->request ? source.request->request->Url() : std::string();
  // The query and fragment are cut off first so that they cannot end up in the name:
  // "snd/click.wav?v=2" gives "click". Without either, find_first_of returns npos and substr keeps
  // the whole URL.
  const std::string name = fs::path(url.substr(0, url.find_first_of("?#"))).stem().string();
  engine::Result<std::shared_ptr<engine::AudioClip>> clip = engine::AudioClip::FromWav(body, name);
  // A body that is not a readable WAV gives null, so GetRes can return a null clip together with
  // true.
  return clip ? std::move(clip).Value() : nullptr;
}

}  // namespace NetLayer
