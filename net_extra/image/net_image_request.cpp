#include "net_extra/image/net_image_request.h"

#include "engine/io/web_request.h"

namespace Network {

NetImageRequest& NetImageRequest::Instance() {
  static NetImageRequest hub;
  return hub;
}

std::shared_ptr<NetLayer::BaseHttpClient> NetImageRequest::Client() {
  // Created on first use, unless SetClient has supplied one.
  if (!m_client) m_client = std::make_shared<NetLayer::BaseHttpClient>();
  return m_client;
}

std::optional<ImageDownload> NetImageRequest::Find(const std::string& url) const {
  auto found = pending_.find(url);
  if (found == pending_.end()) return std::nullopt;
  return found->second;
}

ImageDownload NetImageRequest::FetchImage(const std::string& url, float timeOut) {
  if (std::optional<ImageDownload> shared = Find(url)) return *shared;
  auto request = std::make_shared<NetLayer::WebRequest>();
  request->url = url;
  request->method = "GET";
  request->timeout = timeOut;
  request->request = std::make_shared<engine::WebRequest>(url, "GET");
  request->request->SetMaxReplyBytes(kMaxImageBytes);
  ImageDownload download{request, engine::Promise<NetLayer::WebResponse>()};
  // Forgotten before any waiting caller hears of the outcome, so a caller that asks again from its
  // continuation starts a new download.
  download.done.Then([this, url](const NetLayer::WebResponse&) { pending_.erase(url); });
  request->promise = download.done;
  pending_[url] = download;
  SendInternal(Client(), request);
  return download;
}

}  // namespace Network
