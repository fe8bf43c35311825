// Unloading unused pictures: what nothing holds leaves the caches, what is held stays shared. The
// dropped picture is one no other test loads, so nothing else in the program can hold it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

using PictureUnloadTest = RenderFixture;

TEST_F(PictureUnloadTest, DropsOnlyPicturesNothingHolds) {
  std::shared_ptr<Sprite> kept = LoadSpriteAsset("Tests/two_tone");
  std::weak_ptr<Sprite> dropped = LoadSpriteAsset("Tests/unheld_dots");
  ASSERT_TRUE(kept);
  ASSERT_FALSE(dropped.expired()) << "the cache holds a loaded sprite";
  std::weak_ptr<Texture> droppedTexture = dropped.lock()->texture();

  EXPECT_GE(UnloadUnusedPictures(), 2) << "the sprite and its texture";
  EXPECT_TRUE(dropped.expired());
  EXPECT_TRUE(droppedTexture.expired());
  EXPECT_EQ(LoadSpriteAsset("Tests/two_tone"), kept) << "a held sprite stays the cached one";
  EXPECT_EQ(LoadTextureAsset("Tests/two_tone"), kept->texture());
  std::shared_ptr<Sprite> reloaded = LoadSpriteAsset("Tests/unheld_dots");
  ASSERT_TRUE(reloaded) << "an unloaded picture loads again";
  EXPECT_EQ(reloaded->texture()->width(), 4);
}

}  // namespace
}  // namespace engine
