#pragma once
// Sprites of images downloaded by URL, kept in a cache bounded by decoded bytes (4 a pixel), the
// most recently used first; past its capacity the least recently used are destroyed. Downloads go
// through NetImageRequest, so every cache shares its bound of 18 and its one download per URL.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/promise.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "net/core/web_request.h"

class IView;

namespace Network {

/// One cached image.
struct SpriteCache {
  std::shared_ptr<engine::Sprite> sprite;
  std::string url;
  /// Decoded bytes: width x height x 4.
  int size = 0;
};

class NetImageCache {
 public:
  using SpritePtr = std::shared_ptr<engine::Sprite>;
  /// Seconds a view's image may take.
  static constexpr float kViewTimeOut = 10;

  explicit NetImageCache(int capacity) : capacity(capacity) {}
  ~NetImageCache();
  NetImageCache(const NetImageCache&) = delete;
  NetImageCache& operator=(const NetImageCache&) = delete;

  /// The sprite of the URL: at once when cached, else once downloaded; none for an empty URL or a
  /// failed download. The answer comes only while `context` still exists.
  engine::Promise<SpritePtr> Get(engine::Transform* context, const std::string& url, bool debug, float timeOut);
  /// The same without a context: the answer always comes.
  engine::Promise<SpritePtr> Get(const std::string& url, bool debug, float timeOut);
  /// Get for a view: its root as context, a time-out of 10 seconds.
  engine::Promise<SpritePtr> GetV(IView* context, const std::string& url, bool debug);

  /// Aborts this cache's unfinished download of the URL; false when there is none.
  bool TryStopRequest(const std::string& url);
  /// Destroys every entry but those whose URL is in `keepSet`, which keep their order.
  void Clear(const std::vector<std::string>& keepSet);
  void Clear() { ClearAll(); }
  /// Destroys every entry; downloads under way are cached anew when they end.
  void ClearAll();

  /// The sprite of a cached URL, moved to the front; null when not cached.
  SpritePtr Find(const std::string& url);
  /// Decodes the bytes into a cached sprite (an already cached URL keeps its sprite), then evicts
  /// down to the capacity. Bytes that do not decode give none. An image larger than the whole
  /// capacity is handed out without being cached.
  SpritePtr Add(const engine::Bytes& data, const std::string& url);

  int Size() const { return size; }
  int Capacity() const { return capacity; }
  /// The cached URLs, most recently used first.
  std::vector<std::string> Urls() const;

 private:
  engine::Promise<SpritePtr> Fetch(engine::Ref<engine::Transform> context, bool hasContext, const std::string& url,
                                   float timeOut);
  void RemoveLast();
  static void DestroySprite(SpriteCache& entry);

  int size = 0;
  int capacity = 0;
  std::list<SpriteCache> entries_;
  std::unordered_map<std::string, std::list<SpriteCache>::iterator> m_cache;
  std::unordered_map<std::string, NetLayer::WebRequest::Ptr> requestMap;
  // Downloads' continuations reach the cache through this and find it expired once it is gone.
  std::shared_ptr<NetImageCache*> alive_ = std::make_shared<NetImageCache*>(this);
};

}  // namespace Network
