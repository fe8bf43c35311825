#pragma once
// Downloads of whole URLs and local files: raw bytes, sprites, textures and audio clips, and bytes
// kept under the persistent data folder. No prefix, base query, timestamp or signature.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/base/bytes.h"
#include "engine/base/promise.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "net/core/base_web_api.h"
#include "net/services/asset_response.h"

namespace NetLayer {

/// Downloads of whole URLs and local files (see the file's head).
class AssetWebApi : public BaseWebApi {
 public:
  /// Seconds, for the one-at-a-time and written downloads.
  static constexpr float kLocalTimeOut = 20;
  /// The longest file taken: sounds and pictures run larger than any server reply.
  static constexpr size_t kMaxReplyBytes = size_t{32} << 20;

  /// `onAndroid`: streaming-assets paths are URLs already and are used unchanged.
  explicit AssetWebApi(bool onAndroid = false) : onAndroid_(onAndroid) {}

  /// "file://" and the path, or the path itself for an Android streaming-assets path.
  std::string LocalUrl(const std::string& path, bool streamingAssets) const;

  /// True when the body arrived.
  engine::Promise<bool> Download(const std::string& url);
  /// The same for a local path (a "file://" address, or as given for streaming assets on Android).
  engine::Promise<bool> DownloadAtLocal(const std::string& url, bool streamingAssets);
  /// The file's bytes, absent on failure; one at a time, with the retry dialog.
  engine::Promise<std::optional<engine::Bytes>> LoadDataAtLocal(const std::string& url, bool streamingAssets);
  /// The bytes, written first as saveName in the data folder; absent when the download or the write failed.
  engine::Promise<std::optional<engine::Bytes>> DownloadAndWriteToLocal(const std::string& url, const std::string& saveName,
                                                                        bool sync, bool indicator, bool interrupt);
  /// Replaces the file saveName in the data folder with exactly `data`. Resolves true once written,
  /// flushed and closed; false for a name reaching outside the folder or a failed write.
  static engine::Promise<bool> WriteToLocal(const engine::Bytes& data, const std::string& saveName);

  /// The asset, null when no body arrived, it does not decode or T is not supported.
  template <typename T>
  engine::Promise<std::shared_ptr<T>> Download(const std::string& url) {
    return Fetch(url).Then([](const AssetResponse& reply) {
      return reply.bOK ? ConvertToAsset<T>(reply.data, reply.srcResponse) : std::shared_ptr<T>();
    });
  }
  template <typename T>
  engine::Promise<std::shared_ptr<T>> DownloadAtLocal(const std::string& url, bool streamingAssets) {
    return Download<T>(LocalUrl(url, streamingAssets));
  }
  /// (asset, true) when the body arrived (the asset null when it cannot be made), (null, false) otherwise.
  template <typename T>
  engine::Promise<std::pair<std::shared_ptr<T>, bool>> GetRes(const std::string& url) {
    return Fetch(url).Then([](const AssetResponse& reply) {
      if (!reply.bOK) return std::pair<std::shared_ptr<T>, bool>{nullptr, false};
      return std::pair<std::shared_ptr<T>, bool>{ConvertToAsset<T>(reply.data, reply.srcResponse), true};
    });
  }
  template <typename T>
  engine::Promise<std::pair<std::shared_ptr<T>, bool>> GetResAtLocal(const std::string& url, bool streamingAssets) {
    return GetRes<T>(LocalUrl(url, streamingAssets));
  }

  /// Sprite, Texture or AudioClip made from a body; null for other types and bodies that do not decode.
  template <typename T>
  static std::shared_ptr<T> ConvertToAsset(const engine::Bytes& body, const WebResponse& source) {
    if constexpr (std::is_same_v<T, engine::Sprite>) {
      return SpriteFromImage(body);
    } else if constexpr (std::is_same_v<T, engine::Texture>) {
      return TextureFromImage(body);
    } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
      return ClipFromSound(body, source);
    } else {
      return nullptr;
    }
  }

  /// No timestamp and no signature.
  void AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) override;
  void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) override;
  /// No base query.
  void PrepareBuilder(RequestBuilder& builder) override;
  /// The body on a good reply; a transport failure is reported as "download_fail".
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 private:
  /// On the parallel hub without time-out.
  engine::Promise<AssetResponse> Fetch(const std::string& url);

  static std::shared_ptr<engine::Texture> TextureFromImage(const engine::Bytes& body);
  /// The picture less its top and bottom pixel rows, narrowed in proportion from the right.
  static std::shared_ptr<engine::Sprite> SpriteFromImage(const engine::Bytes& body);
  /// A WAV clip named after the URL's file name.
  static std::shared_ptr<engine::AudioClip> ClipFromSound(const engine::Bytes& body, const WebResponse& source);

  bool onAndroid_;
};

}  // namespace NetLayer
