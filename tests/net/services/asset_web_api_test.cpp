#include "net/services/asset_web_api.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "tests/net/net_fixture.h"

namespace NetLayer::test {
namespace {

namespace fs = std::filesystem;
using ::testing::_;
using ::testing::Eq;

class AssetWebApiTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    dir_ = fs::temp_directory_path() / ("brimful_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    engine::Application::SetPersistentDataPath((dir_ / "data").string());
  }
  void TearDown() override {
    fs::remove_all(dir_);
    NetTest::TearDown();
  }

  std::string WriteFile(const std::string& name, const std::string& contents) {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << contents;
    return file.string();
  }
  // A PNG of the given size, written next to the data folder.
  std::string WritePng(const std::string& name, int width, int height) {
    auto texture = engine::Texture::Solid(width, height, engine::Color{1, 0, 0, 1});
    EXPECT_TRUE(texture.Ok());
    const std::string file = (dir_ / name).string();
    EXPECT_EQ(IMG_SavePNG((*texture)->surface(), file.c_str()), 0);
    return file;
  }

  fs::path dir_;
  AssetWebApi api_;
};

TEST_F(AssetWebApiTest, LocalFilesLoadThroughFileUrls) {
  const std::string file = WriteFile("level.json", "{\"level\":3}");
  EXPECT_EQ(api_.LocalUrl(file, false), "file://" + file);
  EXPECT_THAT(api_.LocalUrl(file, false), ::testing::StartsWith("file:///")) << "three slashes for an absolute path";
  EXPECT_EQ(AssetWebApi(true).LocalUrl(file, true), file) << "Android streaming assets are URLs already";
  EXPECT_EQ(AssetWebApi(true).LocalUrl(file, false), "file://" + file);

  EXPECT_TRUE(Await(api_.DownloadAtLocal(file, false)));
  std::optional<engine::Bytes> bytes = Await(api_.LoadDataAtLocal(file, false));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{\"level\":3}");
}

TEST_F(AssetWebApiTest, HttpErrorsAnswerFalseQuietlyAndTransportFailuresAreReported) {
  auto face = InstallFace();
  EXPECT_CALL(*face, Upload(_, _, _, _, _)).Times(0);
  EXPECT_FALSE(Await(api_.Download(origin_ + "/no/such/asset.png")));
  EXPECT_EQ(server_->Received().back().target, "/no/such/asset.png") << "no query, timestamp or signature";
  std::pair<std::shared_ptr<engine::Texture>, bool> res = Await(api_.GetRes<engine::Texture>(origin_ + "/no/such.png"));
  EXPECT_FALSE(res.second);
  EXPECT_EQ(res.first, nullptr);
  ::testing::Mock::VerifyAndClearExpectations(face.get());

  const std::string dead = "http://127.0.0.1:1/asset.png";
  EXPECT_CALL(*face, Upload(Eq("download_fail"), Eq(dead), Eq("0"), Eq(""), _)).Times(1);
  EXPECT_EQ(Await(api_.Download<engine::Sprite>(dead)), nullptr);
}

TEST_F(AssetWebApiTest, PicturesBecomeTexturesAndSpritesLessTheirEdgeRows) {
  const std::string png = WritePng("wide.png", 100, 50);
  std::shared_ptr<engine::Texture> texture = Await(api_.DownloadAtLocal<engine::Texture>(png, false));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 100);
  EXPECT_EQ(texture->height(), 50);

  std::pair<std::shared_ptr<engine::Sprite>, bool> sprite = Await(api_.GetResAtLocal<engine::Sprite>(png, false));
  ASSERT_TRUE(sprite.second);
  ASSERT_NE(sprite.first, nullptr);
  EXPECT_EQ(sprite.first->rect(), (engine::Rect{0, 1, 96, 48})) << "x 0 to 96, y 1 to 49";
  EXPECT_EQ(sprite.first->pivot(), glm::vec2(0.5f, 0.5f));

  struct Case {
    const char* name;
    std::string file;
  };
  const Case undecodable[] = {
      {"not a picture", WriteFile("text.png", "plain text")},
      {"two pixels high", WritePng("flat.png", 10, 2)},
  };
  for (const Case& c : undecodable) {
    std::pair<std::shared_ptr<engine::Sprite>, bool> bad = Await(api_.GetResAtLocal<engine::Sprite>(c.file, false));
    EXPECT_TRUE(bad.second) << c.name;
    EXPECT_EQ(bad.first, nullptr) << c.name;
  }
  std::pair<std::shared_ptr<int>, bool> unsupported = Await(api_.GetResAtLocal<int>(png, false));
  EXPECT_TRUE(unsupported.second) << "the body arrived";
  EXPECT_EQ(unsupported.first, nullptr) << "no asset of an unsupported type";
}

// A mono 16-bit PCM WAV file of `samples` silent samples at 8 kHz.
std::string SilentWav(std::uint32_t samples) {
  auto le = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  };
  const std::uint32_t dataSize = samples * 2;
  return "RIFF" + le(36 + dataSize, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
         le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(dataSize, 4) + std::string(dataSize, '\0');
}

TEST_F(AssetWebApiTest, WavBodiesBecomeClipsNamedAfterTheirFile) {
  std::shared_ptr<engine::AudioClip> clip =
      Await(api_.DownloadAtLocal<engine::AudioClip>(WriteFile("chime.wav", SilentWav(800)), false));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "chime");
  EXPECT_EQ(clip->samples(), 800);
  EXPECT_EQ(Await(api_.DownloadAtLocal<engine::AudioClip>(WriteFile("noise.wav", "not a wav"), false)), nullptr);
}

TEST_F(AssetWebApiTest, WritesReplaceTheWholeFileAndStayInsideTheDataFolder) {
  const fs::path saved = dir_ / "data" / "cache" / "blob.bin";
  fs::create_directories(saved.parent_path());
  std::ofstream(saved, std::ios::binary) << std::string(100, 'x');
  EXPECT_TRUE(Await(AssetWebApi::WriteToLocal(engine::Bytes(10, 7), "cache/blob.bin")));
  EXPECT_EQ(fs::file_size(saved), 10u);

  for (const std::string& outside : {std::string("../escape.bin"), std::string("a/../../escape.bin"),
                                     (dir_ / "escape.bin").string(), std::string()}) {
    EXPECT_FALSE(Await(AssetWebApi::WriteToLocal(engine::Bytes(3, 1), outside))) << outside;
  }
  EXPECT_FALSE(fs::exists(dir_ / "escape.bin"));

  const std::string source = WriteFile("remote.txt", "fresh bytes");
  std::optional<engine::Bytes> kept =
      Await(api_.DownloadAndWriteToLocal("file://" + source, "kept.txt", false, false, false));
  ASSERT_TRUE(kept.has_value());
  std::ifstream in(dir_ / "data" / "kept.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "fresh bytes");
  EXPECT_FALSE(Await(api_.DownloadAndWriteToLocal("file://" + source, "../kept.txt", false, false, false)).has_value())
      << "a name outside the folder fails the call";
}

}  // namespace
}  // namespace NetLayer::test
