/*
 * Serves sprites by URL from memory or through the shared download hub. Fetch answers from the
 * cache when it can; otherwise it joins or starts a download, and its continuation passes the
 * bytes to Add, which decodes, stores and evicts. The list entries_ holds the images in order of
 * use and m_cache maps each URL to its list node, so both, together with the byte total in size,
 * must change together.
 */
#include "net_extra/image/net_image_cache.h"

#include <algorithm>

#include "engine/io/web_request.h"
#include "engine/render/texture.h"
#include "framework/ui/i_view.h"
#include "net_extra/common/reply_reading.h"
#include "net_extra/image/net_image_request.h"

namespace Network {

NetImageCache::~NetImageCache() { ClearAll(); }

engine::Promise<NetImageCache::SpritePtr> NetImageCache::Get(engine::Transform* context, const std::string& url,
                                                             bool /*debug*/, float timeOut) {
  return Fetch(engine::Ref<engine::Transform>(context), true, url, timeOut);
}

engine::Promise<NetImageCache::SpritePtr> NetImageCache::Get(const std::string& url, bool /*debug*/, float timeOut) {
  return Fetch(nullptr, false, url, timeOut);
}

engine::Promise<NetImageCache::SpritePtr> NetImageCache::GetV(IView* context, const std::string& url, bool debug) {
  return Get(context ? context->root() : nullptr, url, debug, kViewTimeOut);
}

engine::Promise<NetImageCache::SpritePtr> NetImageCache::Fetch(engine::Ref<engine::Transform> context, bool hasContext,
                                                               const std::string& url, float timeOut) {
  if (url.empty()) return engine::Promise<SpritePtr>::Resolved(nullptr);
  if (SpritePtr cached = Find(url)) return engine::Promise<SpritePtr>::Resolved(cached);
  engine::Promise<SpritePtr> answer;
  ImageDownload download = NetImageRequest::Instance().FetchImage(url, timeOut);
  requestMap[url] = download.request;
  // The download can outlive the cache, so the continuation holds only a weak handle. With the
  // cache gone, a caller without a context still gets an answer, a null sprite.
  std::weak_ptr<NetImageCache*> alive = alive_;
  download.done.Then([alive, answer, context, hasContext, url](const NetLayer::WebResponse& response) {
    auto cache = alive.lock();
    SpritePtr sprite;
    if (cache && NetLayer::Extra::IsHttpOk(response)) sprite = (*cache)->Add(NetLayer::Extra::HttpOf(response)->Data(), url);
    // A null context alone is ambiguous: hasContext tells a caller that gave none, who is
    // answered, from one whose transform is gone, who is not.
    if (!hasContext || context) answer.Resolve(sprite);
    if (cache) (*cache)->requestMap.erase(url);
  });
  return answer;
}

bool NetImageCache::TryStopRequest(const std::string& url) {
  auto found = requestMap.find(url);
  if (found == requestMap.end() || !found->second->request || found->second->request->IsDone()) return false;
  found->second->request->Abort();
  return true;
}

NetImageCache::SpritePtr NetImageCache::Find(const std::string& url) {
  auto found = m_cache.find(url);
  if (found == m_cache.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterator stored in m_cache stays valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->sprite;
}

NetImageCache::SpritePtr NetImageCache::Add(const engine::Bytes& data, const std::string& url) {
  // Several Gets for one URL share a download, and each continuation calls Add; later ones receive
  // the first one's sprite.
  if (SpritePtr cached = Find(url)) return cached;
  engine::Result<std::shared_ptr<engine::Texture>> texture =
      engine::Texture::FromImageBytes(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  if (!texture) return nullptr;
  SpritePtr sprite = engine::Sprite::Create(*texture, {0.5f, 0.5f}, 100);
  sprite->SetName(url);
  // Widened before multiplying, so large dimensions do not overflow an int. The casts back to int
  // below are in range because bytes is by then at most capacity.
  const long long bytes = static_cast<long long>((*texture)->width()) * (*texture)->height() * 4;
  if (bytes > capacity) return sprite;
  entries_.push_front(SpriteCache{sprite, url, static_cast<int>(bytes)});
  m_cache[url] = entries_.begin();
  // With a capacity of 1000000, a second 512 x 256 image (524288 bytes) raises size to 1048576, so
  // the oldest entry goes and 524288 remains. The newest entry always fits by itself, so the loop
  // stops before removing it.
  size += static_cast<int>(bytes);
  while (size > capacity) RemoveLast();
  return sprite;
}

void NetImageCache::RemoveLast() {
  // A reference into the list, so the node is popped last, after its url and size have been used.
  SpriteCache& last = entries_.back();
  m_cache.erase(last.url);
  size -= last.size;
  DestroySprite(last);
  entries_.pop_back();
}

void NetImageCache::DestroySprite(SpriteCache& entry) { entry.sprite.reset(); }

void NetImageCache::ClearAll() {
  for (SpriteCache& entry : entries_) DestroySprite(entry);
  entries_.clear();
  m_cache.clear();
  size = 0;
}

void NetImageCache::Clear(const std::vector<std::string>& keepSet) {
  if (keepSet.empty()) {
    ClearAll();
    return;
  }
  // Kept nodes are moved aside so that ClearAll can drop the rest and reset the map and size,
  // which are then rebuilt from the kept ones.
  std::list<SpriteCache> kept;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (std::find(keepSet.begin(), keepSet.end(), it->url) != keepSet.end()) kept.splice(kept.end(), entries_, it);
    it = next;
  }
  ClearAll();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    m_cache[it->url] = it;
    size += it->size;
  }
  // Iterators survive the splice, so the map entries just made now point into entries_.
  entries_.splice(entries_.end(), kept);
}

std::vector<std::string> NetImageCache::Urls() const {
  std::vector<std::string> urls;
  for (const SpriteCache& entry : entries_) urls.push_back(entry.url);
  return urls;
}

}  // namespace Network
