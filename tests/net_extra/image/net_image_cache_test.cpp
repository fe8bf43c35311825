// The image cache against the stand-in's pictures: one download per URL, at most 18 at a time,
// eviction by decoded bytes in least-recently-used order, and failures answering none.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "net_extra/image/net_image_cache.h"
#include "net_extra/image/net_image_request.h"
#include "tests/net_extra/extra_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::ElementsAre;
using Network::NetImageCache;
using Network::NetImageRequest;

// Downloads pictures from the loopback server through NetImageCache and checks what the cache
// keeps, drops and answers. Each test builds its own cache, while the download hub behind it is
// one shared instance. Faults set on the server's /images path steer timing and failure, so they
// have to be in place before the Get they are meant for. The outcome is read back through Urls,
// most recently used first, and Size, in decoded bytes.
class NetImageCacheTest : public ExtraTest {
 protected:
  /// A picture URL of the stand-in; the name makes it distinct.
  std::string Image(int side, const std::string& name) {
    return origin_ + "/images/" + std::to_string(side) + "x" + std::to_string(side) + "/" + name + ".png";
  }
  // Compares the whole request target with the URL less its origin, so the URL must begin with
  // origin_ and carry the exact path asked for.
  size_t RequestsFor(const std::string& url) {
    size_t count = 0;
    const std::string path = url.substr(origin_.size());
    for (const backend::ReceivedRequest& request : server_->Received()) count += request.target == path ? 1 : 0;
    return count;
  }
};

TEST_F(NetImageCacheTest, CallersOfOneUrlShareOneDownloadAndOneSprite) {
  NetImageCache cache(1 << 20);
  const std::string url = Image(40, "shared");
  // Holding the reply back keeps the download open while the second caller joins it and the hub is
  // asked about it.
  server_->SetFault("/images", {backend::FaultMode::None, 200, 1});
  auto first = cache.Get(url, false, 0);
  auto second = cache.Get(url, false, 0);
  EXPECT_TRUE(NetImageRequest::Instance().Find(url));
  NetImageCache::SpritePtr a = Await(first);
  NetImageCache::SpritePtr b = Await(second);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->texture()->width(), 40);
  EXPECT_EQ(a->name(), url);
  EXPECT_EQ(RequestsFor(url), 1u);
  // Size counts decoded pixels at four bytes each, 6,400 here, not the length of the PNG file.
  EXPECT_EQ(cache.Size(), 40 * 40 * 4);
  EXPECT_FALSE(NetImageRequest::Instance().Find(url)) << "the download is forgotten once it ended";
  EXPECT_EQ(Await(cache.Get(url, false, 0)), a) << "a hit downloads nothing";
  EXPECT_EQ(RequestsFor(url), 1u);
}

TEST_F(NetImageCacheTest, NoMoreThanEighteenDownloadsRunAtOnce) {
  NetImageCache cache(64 << 20);
  NetImageRequest& hub = NetImageRequest::Instance();
  // The count of -1 keeps the delay on for all thirty downloads, so it has to be lifted by hand
  // below.
  server_->SetFault("/images", {backend::FaultMode::None, 150, -1});
  std::vector<engine::Promise<NetImageCache::SpritePtr>> answers;
  for (int i = 0; i < 30; ++i) answers.push_back(cache.Get(Image(8, "bound" + std::to_string(i)), false, 0));
  EXPECT_EQ(hub.InFlightCount(), 18u);
  EXPECT_EQ(hub.QueuedCount(), 12u);
  size_t peak = 0;
  ASSERT_TRUE(PumpUntil([&] {
    // Sampled on every check of the condition, so a slot refilled too early would show as a peak
    // above 18.
    peak = std::max(peak, hub.InFlightCount());
    return std::all_of(answers.begin(), answers.end(), [](const auto& answer) { return !answer.IsPending(); });
  }));
  server_->SetFault("/images", {});
  EXPECT_EQ(peak, 18u);
  EXPECT_EQ(hub.QueuedCount(), 0u);
  for (auto& answer : answers) EXPECT_TRUE(Await(answer));
}

TEST_F(NetImageCacheTest, EvictsTheLeastRecentlyUsedByDecodedBytes) {
  // Three 400 x 400 pictures are 640,000 bytes each; two do not fit in 1,000,000.
  NetImageCache cache(1000000);
  const std::string a = Image(400, "a"), b = Image(400, "b"), c = Image(400, "c"), small = Image(100, "small");
  // Only a weak pointer is kept: the awaited sprite dies with the statement unless the cache holds
  // it, so expired() tells whether the cache let go.
  std::weak_ptr<engine::Sprite> first = Await(cache.Get(a, false, 0));
  std::weak_ptr<engine::Sprite> second = Await(cache.Get(b, false, 0));
  EXPECT_TRUE(first.expired()) << "the least recently used was destroyed";
  EXPECT_THAT(cache.Urls(), ElementsAre(b));
  EXPECT_EQ(cache.Size(), 640000);

  // A 100 x 100 picture takes 40,000 bytes, so it fits beside b: 680,000 of 1,000,000.
  Await(cache.Get(small, false, 0));
  EXPECT_THAT(cache.Urls(), ElementsAre(small, b));
  Await(cache.Get(b, false, 0));  // a hit moves it to the front
  EXPECT_THAT(cache.Urls(), ElementsAre(b, small));
  // c raises the total to 1,320,000. Giving up small's 40,000 leaves 1,280,000, still too much, so
  // both older pictures have to go.
  std::weak_ptr<engine::Sprite> third = Await(cache.Get(c, false, 0));
  EXPECT_THAT(cache.Urls(), ElementsAre(c)) << "b and then small made room";
  EXPECT_FALSE(third.expired());
  EXPECT_EQ(cache.Size(), 640000);

  // A picture larger than the whole cache is handed out but not kept.
  NetImageCache tiny(1000);
  NetImageCache::SpritePtr big = Await(tiny.Get(Image(32, "big"), false, 0));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->texture()->width(), 32);
  EXPECT_TRUE(tiny.Urls().empty());
}

TEST_F(NetImageCacheTest, ClearKeepsOnlyTheKeepSetInItsOrder) {
  NetImageCache cache(1 << 20);
  const std::string a = Image(10, "k1"), b = Image(20, "k2"), c = Image(30, "k3");
  for (const std::string& url : {a, b, c}) ASSERT_TRUE(Await(cache.Get(url, false, 0)));
  // Kept weakly, so the later expired() check shows that Clear destroyed the sprite and did not
  // merely unlist it.
  std::weak_ptr<engine::Sprite> dropped = cache.Find(b);
  cache.Find(c);  // order now c, b, a
  // The order of the keep set does not matter, and a URL in it that was never cached is passed
  // over.
  cache.Clear({a, c, "http://elsewhere/none.png"});
  EXPECT_THAT(cache.Urls(), ElementsAre(c, a));
  EXPECT_EQ(cache.Size(), (10 * 10 + 30 * 30) * 4);
  EXPECT_TRUE(dropped.expired());
  cache.Clear();
  EXPECT_TRUE(cache.Urls().empty());
  EXPECT_EQ(cache.Size(), 0);
}

TEST_F(NetImageCacheTest, FailuresAbortsAndGoneContextsAnswerAsTheyShould) {
  NetImageCache cache(1 << 20);
  EXPECT_EQ(Await(cache.Get("", false, 0)), nullptr);
  EXPECT_EQ(Await(cache.Get(origin_ + "/images/notasize/x.png", false, 0)), nullptr) << "a 404 gives none";
  EXPECT_EQ(Await(cache.Get(origin_ + "/images/9999x1/x.png", false, 0)), nullptr);
  server_->SetFault("/images", {backend::FaultMode::Garbage, 0, 1});
  EXPECT_EQ(Await(cache.Get(Image(4, "garbage"), false, 0)), nullptr) << "bytes that do not decode";
  server_->SetFault("/images", {backend::FaultMode::None, 2000, 1});
  EXPECT_EQ(Await(cache.Get(Image(4, "slow"), false, 0.2f)), nullptr) << "a time-out";
  EXPECT_TRUE(cache.Urls().empty());

  server_->SetFault("/images", {backend::FaultMode::None, 300, 1});
  const std::string stopped = Image(4, "stopped");
  auto answer = cache.Get(stopped, false, 0);
  EXPECT_TRUE(cache.TryStopRequest(stopped));
  EXPECT_EQ(Await(answer), nullptr);
  EXPECT_FALSE(cache.TryStopRequest(stopped)) << "nothing under way any more";
  // A stopped URL can be asked for again; this sprite is also the first of the two entries awaited
  // below.
  ASSERT_TRUE(Await(cache.Get(stopped, false, 0)));
  EXPECT_FALSE(cache.TryStopRequest(stopped)) << "already ended";

  engine::GameObject* view = engine::GameObject::Create("avatar");
  server_->SetFault("/images", {backend::FaultMode::None, 200, 1});
  const std::string late = Image(6, "late");
  auto unanswered = cache.Get(view->transform(), late, false, 0);
  // Destroyed before any pumping, so the context is gone by the time the picture arrives.
  engine::GameObject::Destroy(view);
  // Waits on the cache, because the promise stays pending and could not end the wait.
  ASSERT_TRUE(PumpUntil([&] { return cache.Urls().size() == 2; }));
  EXPECT_TRUE(unanswered.IsPending()) << "no answer once the context is gone";
  EXPECT_THAT(cache.Urls(), ElementsAre(late, stopped)) << "the image is cached all the same";
}

}  // namespace
}  // namespace NetLayer::test
