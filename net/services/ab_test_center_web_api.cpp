#include "net/services/ab_test_center_web_api.h"

#include <algorithm>
#include <cctype>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "net/core/app_face.h"
#include "net/services/osprey_uploader.h"

namespace NetLayer {
namespace {

// The unsigned char parameter matters: tolower on a negative char, such as a UTF-8 byte, is
// undefined.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A member's text as the summary writes it: a string as it stands, any other value as JSON.
std::string TextOf(const engine::Json& object, const char* name) {
  if (!object.is_object()) return {};
  auto member = object.find(name);
  if (member == object.end() || member->is_null()) return {};
  return member->is_string() ? member->get<std::string>() : engine::ToCompactJson(*member);
}

// The key depends on the number of tests: for id 772 a count of 1 gives "infos" and a count of 2
// gives "infos_772".
std::string MemberName(size_t count, int id) { return count < 2 ? "infos" : "infos_" + std::to_string(id); }

std::string JoinIds(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    if (!text.empty()) text += ',';
    text += std::to_string(id);
  }
  return text;
}

// Strips commas at both ends only, so "5:1,6:2," becomes "5:1,6:2"; text of nothing but commas
// becomes empty.
std::string TrimCommas(const std::string& text) {
  const size_t first = text.find_first_not_of(',');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(',') - first + 1);
}

// Unreadable text and JSON that is not an object both become an empty object, so callers can
// search the result without checking it.
engine::Json ParseObject(const std::string& text) {
  engine::Result<engine::Json> parsed = engine::ParseJson(text);
  return parsed && parsed->is_object() ? std::move(parsed).Value() : engine::Json::object();
}

// The JSON text of a member's "cfgs"; "null" when the member has none.
std::string CfgsText(const engine::Json& member) {
  if (!member.is_object()) return "null";
  auto cfgs = member.find("cfgs");
  return cfgs == member.end() ? "null" : engine::ToCompactJson(*cfgs);
}

// The JSON text of a test's cfgs in an answer object's text; "" when the answer lacks the test.
std::string CfgsById(const std::string& answerText, int id) {
  const engine::Json answer = ParseObject(answerText);
  auto member = answer.find(MemberName(answer.size(), id));
  return member == answer.end() ? std::string() : CfgsText(*member);
}

}  // namespace

int PlatformInstallFacts::GetRealInstallDays() { return Kiln2Platform::GetRealInstallDays(); }
bool PlatformInstallFacts::IsUpgradeUser() { return Kiln2Platform::IsUpgradeUser(); }

std::string Summary772(const engine::Json& member, const std::string& af_utm_source) {
  std::string piece = "772:" + TextOf(member, "abtest_id");
  auto cfgs = member.is_object() ? member.find("cfgs") : member.end();
  // Without entries the piece stops at the abtest_id, with no trailing "_".
  if (cfgs == member.end() || !cfgs->is_array() || cfgs->empty()) return piece;
  // A single entry is taken whatever its utm_source says; matching starts with two or more.
  const engine::Json* chosen = &cfgs->front();
  if (cfgs->size() > 1) {
    const std::string channel = Lower(af_utm_source);
    auto first = [&](auto&& accepts) -> const engine::Json* {
      for (const engine::Json& cfg : *cfgs) {
        if (accepts(Lower(TextOf(cfg, "utm_source")))) return &cfg;
      }
      return nullptr;
    };
    // The entry's source has to occur within the channel, ignoring case, and the earliest match
    // wins: "fb" fits "FB_Ads". Empty sources are excluded because an empty string is found in
    // every channel.
    const engine::Json* forChannel =
        first([&](const std::string& utm) { return !utm.empty() && channel.find(utm) != std::string::npos; });
    const engine::Json* general = first([](const std::string& utm) { return utm == "default"; });
    // The order of preference is a channel match, then the "default" entry, then the first entry.
    chosen = forChannel ? forChannel : general ? general : chosen;
  }
  // The source is written in its own case, although it was compared in lower case.
  return piece + "_" + TextOf(*chosen, "utm_source");
}

// The default table is passed as a function, not as text, so it is loaded and descrambled only if
// StoredAnswer finds nothing stored.
ABTestCenterWebApi::ABTestCenterWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row)
    : ABTestCenterWebApi(std::move(row), GameSettings::Get(), std::make_shared<PlatformDeviceFacts>(),
                         std::make_shared<PlatformInstallFacts>(), BuiltInDefaultTable) {}

ABTestCenterWebApi::ABTestCenterWebApi(std::shared_ptr<Network::Config::ServerPrefixCfg> row,
                                       const GameSettings& settings, std::shared_ptr<IDeviceFacts> device,
                                       std::shared_ptr<IInstallFacts> install, DefaultTable defaultTable)
    : ConfigWebApi(std::move(row)),
      device_(std::move(device)),
      install_(std::move(install)),
      defaultTable_(std::move(defaultTable)) {
  if (settings.EnableTestMode) m_cfg->SetPrefix(settings.ABTestCenter);
}

// A missing file and a failed descramble both give empty text, which StoredAnswer takes as having
// no default; only the failed descramble is logged.
std::string ABTestCenterWebApi::BuiltInDefaultTable() {
  ConfigMgr& configs = ConfigMgr::Instance();
  std::optional<std::string> file = configs.LoadFile(kDefaultTable);
  if (!file) return {};
  engine::Result<std::string> plain = configs.DecryptJson(*file);
  if (!plain) {
    engine::Log::Error(std::string(kDefaultTable) + " does not descramble: " + plain.ErrorText());
    return {};
  }
  return std::move(plain).Value();
}

void ABTestCenterWebApi::AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) {
  ConfigWebApi::AssembleKilnWebRequest(webRequest, retry);
  // Kept so that StopRequest can abort it. Each newly assembled request replaces the one before,
  // so only the latest can be stopped.
  m_webRequest = webRequest;
}

// Adds to the cid, sid and entrance that NewRequest has already set.
void ABTestCenterWebApi::PrepareBuilder(RequestBuilder& builder) {
  builder.SetQuery("gzip", 0)
      .SetQuery("cversion", device_->GetVersionCode())
      .SetQuery("local", device_->GetCountryCode())
      .SetQuery("utm_source", AppFace::Instance().GetUtmSource())
      .SetQuery("cdays", install_->GetRealInstallDays())
      .SetQuery("isupgrade", install_->IsUpgradeUser() ? 1 : 2)
      .SetQuery("aid", device_->GetDeviceId())
      .SetQuery("user_from", AppFace::Instance().GetUserFrom())
      .SetQuery("prodkey", ApiKey())
      .SetQuery("campaign", AppFace::Instance().GetCampaign());
}

void ABTestCenterWebApi::HandleResp(const RequestBuilder& /*builder*/, const WebResponse& response,
                                    WebApiResult& result) {
  // Cleared ahead of the early returns, so that a failed reply leaves no finished request behind
  // either.
  m_webRequest = nullptr;
  auto* record = dynamic_cast<ABTestCenterResponse*>(&result);
  // Each early return leaves the record at its defaults, bOK false and no data, which is how
  // callers see a failure.
  if (!record || response.action != RespAction::TRUE || !response.request || !response.request->request) return;
  const engine::WebRequest& http = *response.request->request;
  engine::Result<engine::Bytes> cipher = HttpUtils::Base64Decoding(http.Text());
  if (!cipher) return;
  engine::Result<std::string> plain = HttpUtils::DecryptString(*cipher, DesKey());
  if (!plain || http.IsHttpError() || http.ResponseCode() != 200) return;
  engine::Result<engine::Json> reply = engine::ParseJson(*plain);
  if (!reply || !reply->is_object()) return;
  // The assignments are taken even when "success" is false, so a caller that stores them has to
  // check bOK as well.
  if (auto datas = reply->find("datas"); datas != reply->end()) record->data = *datas;
  auto success = reply->find("success");
  // Only the JSON boolean true counts; a 1 or the text "true" leaves bOK false.
  record->bOK = success != reply->end() && success->is_boolean() && success->get<bool>();
}

RequestBuilder ABTestCenterWebApi::NewRequest(const std::string& sid, int entrance) {
  RequestBuilder builder = RequestBuilder::Create(kPath, "GET");
  builder.SetQuery("cid", CID()).SetQuery("sid", sid).SetQuery("entrance", entrance);
  return builder;
}

engine::Promise<bool> ABTestCenterWebApi::RequestABTest(const std::vector<int>& ids, int entrance,
                                                        const std::string& af_utm_source) {
  RequestBuilder builder = NewRequest(JoinIds(ids), entrance);
  builder.SetSync(true).SetIndicator(false).SetInterrupt(false);
  // The reply can arrive after this object is gone; the token lets the continuation find out
  // before it touches a member.
  std::weak_ptr<BaseWebApi*> alive = AliveToken();
  return Send<ABTestCenterResponse>(std::move(builder)).Then([this, alive, ids, af_utm_source](const ABTestCenterResponse& reply) {
    if (!alive.lock()) return reply.bOK;
    // A success without an assignments object would wipe the stored answer for nothing.
    if (reply.bOK && reply.data && reply.data->is_object()) {
      CommonPrefsMgr::Instance().SetLastABTestJson(engine::ToCompactJson(*reply.data));
    }
    // Runs after a failed request too, and must follow the store above so that a fresh answer is
    // the one read.
    TakeStoredAnswer(ids, af_utm_source);
    return reply.bOK;
  });
}

void ABTestCenterWebApi::TakeStoredAnswer(const std::vector<int>& ids, const std::string& af_utm_source) {
  const std::string stored = StoredAnswer();
  // With neither a stored answer nor a default table, the map stays as it was and the uploader is
  // not called.
  if (stored.empty()) return;
  const engine::Json answer = ParseObject(stored);
  std::string summary;
  for (int id : ids) {
    auto member = answer.find(MemberName(ids.size(), id));
    // A test without a member is left out of the summary and keeps any entry an earlier answer
    // gave it, since the map is not cleared.
    if (member == answer.end()) continue;
    abTestDict[id] = CfgsText(*member);
    summary += id == 772 ? Summary772(*member, af_utm_source)
                         : std::to_string(id) + ":" + TextOf(*member, "abtest_id");
    // Each piece ends in a comma, and TrimCommas removes the last one before the upload.
    summary += ",";
  }
  if (OspreyUploader* uploader = OspreyUploader::Instance()) uploader->OnAbTestReturn(TrimCommas(summary));
}

engine::Promise<ABTestTextAnswer> ABTestCenterWebApi::RequestABTest(const std::string& ids) {
  // The continuation uses nothing of this object, so it needs no alive token.
  return Send<ABTestCenterResponse>(NewRequest(ids, 1)).Then([](const ABTestCenterResponse& reply) {
    return ABTestTextAnswer{reply.bOK, reply.data ? std::optional(engine::ToCompactJson(*reply.data)) : std::nullopt};
  });
}

std::string ABTestCenterWebApi::StoredAnswer() {
  CommonPrefsMgr& prefs = CommonPrefsMgr::Instance();
  std::string stored = prefs.LastABTestJson();
  if (stored.empty() && defaultTable_) {
    stored = defaultTable_();
    // Written back so that later calls find it in the preferences. An empty table is not stored,
    // so the next call tries to load it again.
    if (!stored.empty()) prefs.SetLastABTestJson(stored);
  }
  return stored;
}

std::string ABTestCenterWebApi::GetABDataById(int id) {
  // The choice is made for the whole map: once one test has an entry, an id without one gets "[]"
  // and the store is no longer asked.
  if (abTestDict.empty()) return GetLastABDataById(id);
  auto found = abTestDict.find(id);
  return found == abTestDict.end() ? "[]" : found->second;
}

std::string ABTestCenterWebApi::GetLastABDataById(int id) { return CfgsById(StoredAnswer(), id); }

std::string ABTestCenterWebApi::BuiltInDataById(int id) { return CfgsById(BuiltInDefaultTable(), id); }

// A second call finds no request held and does nothing.
void ABTestCenterWebApi::StopRequest() {
  if (m_webRequest && m_webRequest->request) m_webRequest->request->Abort();
  m_webRequest = nullptr;
}

}  // namespace NetLayer
