// The network layer's face holder: the app id it offers besides the face.
#include "net/core/app_face.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/base/bytes.h"
#include "engine/base/digest.h"
#include "framework/core/game_settings.h"

namespace NetLayer {
namespace {

TEST(AppFaceAppId, IsTheLowerCaseMd5OfTheShippedSeed) {
  const std::string& seed = GameSettings::Get().AppIdSeed;
  EXPECT_TRUE(std::regex_match(seed, std::regex(R"(\d{6}\.[0-9a-f]{35}\.\d{4})"))) << seed;
  const std::string id = AppFace::GetAppID();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  EXPECT_EQ(id, engine::Md5Hex(engine::AsBytes(seed)));
  EXPECT_NE(id, engine::Md5Hex(engine::AsBytes(""))) << "the seed was read from the settings";
}

}  // namespace
}  // namespace NetLayer
