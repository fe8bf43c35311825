// The network image cache fed downloaded bytes: decoding (PNG or JPEG of a bounded size, anything
// else refused) and the byte-bounded cache around it. Whatever arrives, the cache keeps within its
// capacity and its byte count matches its entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "net_extra/image/net_image_cache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // Room for a few small pictures; which URL an input lands on follows from its size.
  static Network::NetImageCache cache(64 * 64 * 4 * 3);
  const std::string url = "http://127.0.0.1/images/" + std::to_string(size % 5) + ".png";
  Network::NetImageCache::SpritePtr sprite = cache.Add(engine::Bytes(data, data + size), url);
  if (size % 7 == 0) cache.Clear({url});
  (void)cache.Find(url);
  if (cache.Size() < 0 || cache.Size() > cache.Capacity()) std::abort();
  if (cache.Urls().empty() != (cache.Size() == 0)) std::abort();
  return 0;
}
