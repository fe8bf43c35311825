#pragma once
// The process-wide hub of image downloads: at most 18 at a time (the rest wait in order), and one
// download per URL however many callers wait for it. Downloads are plain GETs: no query, no
// signature, no headers.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/promise.h"
#include "net/core/base_http_client.h"
#include "net/core/multi_request_hub.h"
#include "net/core/web_request.h"

namespace Network {

/// One download under way: its request and the outcome every waiting caller shares.
struct ImageDownload {
  NetLayer::WebRequest::Ptr request;
  engine::Promise<NetLayer::WebResponse> done;
};

class NetImageRequest : public NetLayer::MultiRequestHub {
 public:
  static constexpr int kMaxDownloads = 18;
  /// The largest picture file taken.
  static constexpr size_t kMaxImageBytes = size_t{16} << 20;

  static NetImageRequest& Instance();

  /// The download of the URL: the one queued or running, else a new one with the time-out in
  /// seconds (0 or less: none).
  ImageDownload FetchImage(const std::string& url, float timeOut);
  /// The queued or running download of the URL; none when there is none.
  std::optional<ImageDownload> Find(const std::string& url) const;

  std::shared_ptr<NetLayer::BaseHttpClient> Client();
  void SetClient(std::shared_ptr<NetLayer::BaseHttpClient> client) { m_client = std::move(client); }

 private:
  NetImageRequest() : MultiRequestHub(kMaxDownloads) {}

  std::shared_ptr<NetLayer::BaseHttpClient> m_client;
  std::map<std::string, ImageDownload> pending_;
};

}  // namespace Network
