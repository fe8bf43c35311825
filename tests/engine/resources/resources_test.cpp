/*
 * Loads resources by kind and by a path without extension, and checks both what comes back and
 * which errors are logged. Most tests write small files into two temporary roots, then call
 * Resources::Load or LoadAll on them. The list of roots is shared by the whole program, so the
 * fixture swaps it for each test and puts it back afterwards. The last test runs without the
 * fixture and reads the settings from the roots the program normally uses.
 */
#include "engine/resources/resources.h"

#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/sprite_atlas.h"
#include "tests/engine/audio/wav_bytes.h"
#include "tests/engine/io/log_capture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Twice as wide as it is high, so its shape can be checked at whatever scale it is rasterised, and
// two 32 x 32 sprites fill it exactly.
const char* const kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="64" height="32" fill="#ff0000"/></svg>)";

/// Two temporary roots standing in for assets/ and the build's generated/ folder, searched in that order.
class ResourcesTest : public ::testing::Test {
 protected:
  // The current roots are saved in the initialiser list, before the body replaces them.
  ResourcesTest() : saved_(AssetPaths::Roots()) {
    // The process id and the fixture's address keep test processes that run at the same time out
    // of each other's folders.
    base_ = std::filesystem::temp_directory_path() /
            ("brimful-resources-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(base_ / "assets");
    std::filesystem::create_directories(base_ / "generated");
    AssetPaths::SetRoots({(base_ / "assets").string(), (base_ / "generated").string()});
  }
  ~ResourcesTest() override {
    // Restored before the folder is deleted, so the roots never name a folder that is already
    // gone.
    AssetPaths::SetRoots(saved_);
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
  // Creates the parent folders first, because opening an ofstream does not. Binary mode and a
  // sized string write the content byte for byte, including zero bytes.
  void Write(const std::string& root, const std::string& relative, const std::string& content) const {
    const auto file = base_ / root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  void Asset(const std::string& relative, const std::string& content) const { Write("assets", relative, content); }

  std::vector<std::string> saved_;
  std::filesystem::path base_;
  test::LogCapture log;
};

TEST_F(ResourcesTest, TextAssetsFromEitherRootTheSourceAssetsFirst) {
  Asset("Data/Notes.txt", "hello");
  Write("generated", "Data/Notes.txt", "shadowed");
  // The length is given because the text starts with a zero byte; without it the string would be
  // empty. The file has no extension, yet loads as a text asset too.
  Write("generated", "Data/Level", std::string("\0\1\2", 3));
  auto notes = Resources::Load<TextAsset>("Data/Notes");
  auto level = Resources::Load<TextAsset>("Data/Level");
  ASSERT_TRUE(notes && level);
  EXPECT_EQ(notes->text(), "hello");
  EXPECT_EQ(notes->name(), "Notes");
  EXPECT_EQ(level->bytes().size(), 3u);
  EXPECT_EQ(level->bytes()[2], 2);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ResourcesTest, AMappedFolderFindsItsFilesWhereTheyAreKept) {
  Asset("Art/Backgrounds/bg_1.txt", "kept");
  Asset("Image/Own/bg_1.txt", "own");
  AssetPaths::MapFolder("Image/Mapped", "Art/Backgrounds");
  // This folder is mapped although it holds a bg_1 of its own, which sets the two places against
  // each other.
  AssetPaths::MapFolder("Image/Own", "Art/Backgrounds");
  auto mapped = Resources::Load<TextAsset>("Image/Mapped/bg_1");
  ASSERT_TRUE(mapped);
  EXPECT_EQ(mapped->text(), "kept");
  auto own = Resources::Load<TextAsset>("Image/Own/bg_1");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->text(), "own") << "a file under the path as written comes first";
  // The path starts with the same letters as the mapped folder, so a plain prefix match would
  // wrongly accept it.
  EXPECT_FALSE(Resources::Load<TextAsset>("Image/MappedX/bg_1")) << "only the folder itself is mapped";
  EXPECT_FALSE(Resources::Load<TextAsset>("Image/Mapped/../../outside"));
}

TEST_F(ResourcesTest, SettingsAndTemplatesAndClips) {
  Asset("GameSettings.json", R"({"EnableIronsource": true, "Osprey": {"apiKey": "k"}})");
  Asset("Prefabs/Box.json", R"({"name": "Box", "children": [{"name": "Lid"}]})");
  // 250 over 1000 is the 0.25 expected of the clip's length below.
  Write("generated", "Audio/tick.wav", SilentWav(1, 1000, 250));
  auto settings = Resources::Load<Json>("GameSettings");
  ASSERT_TRUE(settings);
  EXPECT_EQ((*settings)["Osprey"]["apiKey"], "k");
  auto box = Resources::Load<Template>("Prefabs/Box");
  ASSERT_TRUE(box);
  Engine engine;
  auto built = Instantiate(*box);
  ASSERT_TRUE(built);
  // Finding the lid under the built object's transform shows that the template's children were
  // created too.
  EXPECT_NE((*built)->transform()->Find("Lid"), nullptr);
  auto clip = Resources::Load<AudioClip>("Audio/tick");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length(), 0.25f);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ResourcesTest, PicturesLoadAsTexturesAndSprites) {
  Asset("Art/Red.svg", kRedSvg);
  auto solid = Texture::Solid(8, 4, Color::White());
  ASSERT_TRUE(solid);
  // The PNG is saved directly and not through Write, so its folder has to be made here.
  std::filesystem::create_directories(base_ / "generated/Art");
  ASSERT_EQ(IMG_SavePNG((*solid)->surface(), (base_ / "generated/Art/White.png").c_str()), 0);
  auto red = Resources::Load<Texture>("Art/Red");
  auto white = Resources::Load<Sprite>("Art/White");
  ASSERT_TRUE(red && white);
  // Compares proportions and not pixels, so it holds at any raster scale: at 128 x 64, 128 * 32
  // equals 64 * 64.
  EXPECT_EQ(red->width() * 32, 64 * red->height());
  EXPECT_EQ(white->rect(), (Rect{0, 0, 8, 4}));
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ResourcesTest, AtlasCutsNamedSpritesFromOnePicture) {
  Asset("Atlas/Puzzle.svg", kRedSvg);
  // Rectangles and borders are written in the picture's own pixels. With svgScale 2, the rectangle
  // at 32 becomes 64, 0, 64, 64 and a border of 4 becomes 8, while sizes in units do not change.
  Asset("Atlas/Puzzle.atlas.json", R"({"pixelsPerUnit": 50, "svgScale": 2, "sprites": {
      "img_fragment": {"rect": [0, 0, 32, 32], "pivot": [0, 1]},
      "img_frame": {"rect": [32, 0, 32, 32], "border": [4, 4, 4, 4]}}})");
  auto atlas = Resources::Load<SpriteAtlas>("Atlas/Puzzle");
  ASSERT_TRUE(atlas) << (log.Errors().empty() ? "" : log.Errors()[0]);
  EXPECT_EQ(atlas->name(), "Puzzle");
  EXPECT_EQ(atlas->spriteCount(), 2);
  auto fragment = atlas->GetSprite("img_fragment");
  auto frame = atlas->GetSprite("img_frame");
  ASSERT_TRUE(fragment && frame);
  // Compares pointers: both sprites must share one texture, not hold equal copies.
  EXPECT_EQ(fragment->texture(), frame->texture());
  EXPECT_EQ(fragment->texture()->width(), 128);  // rasterised at twice its size
  EXPECT_EQ(frame->rect(), (Rect{64, 0, 64, 64}));
  EXPECT_EQ(fragment->pivot(), glm::vec2(0, 1));
  // The frame names no pivot, so it gets the centre.
  EXPECT_EQ(frame->pivot(), glm::vec2(0.5f));
  EXPECT_EQ(frame->border(), glm::vec4(8));
  EXPECT_EQ(frame->size(), glm::vec2(0.64f, 0.64f));  // 32 own pixels at 50 per unit
  EXPECT_EQ(atlas->GetSprite("img_missing"), nullptr);
}

TEST_F(ResourcesTest, AtlasAtTheDisplayScaleKeepsSpritesThatReachItsRoundedEdge) {
  // 61 pixels at 0.6 x 0.5 make 18.3, rounded down to 18: a sprite to the edge still fits.
  Asset("Atlas/Odd.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="61" height="32"><rect width="61" height="32" fill="#ff0000"/></svg>)");
  // Scaled by 0.3, the sprite's right edge lands at 18.3, beyond the 18-pixel texture; a strict
  // bounds check would refuse the atlas.
  Asset("Atlas/Odd.atlas.json", R"({"pixelsPerUnit": 50, "svgScale": 0.6, "sprites": {
      "whole": {"rect": [0, 0, 61, 32]}}})");
  SetSvgDisplayScale(0.5f);
  auto atlas = Resources::Load<SpriteAtlas>("Atlas/Odd");
  // Put back before the first assertion, because a failed one leaves the test and the scale would
  // carry over into later tests.
  SetSvgDisplayScale(1);
  ASSERT_TRUE(atlas) << (log.Errors().empty() ? "" : log.Errors()[0]);
  auto whole = atlas->GetSprite("whole");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->texture()->width(), 18);
  // 61 / 50 is 1.22. Working back from the rounded texture, 18 pixels at 15 per unit, would give
  // 1.2, which the tolerance rejects.
  EXPECT_NEAR(whole->size().x, 61.f / 50, 1e-4);  // its own size, whatever the raster scale
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesGiveNoneAndOneErrorNamingThePath) {
  Asset("Broken/settings.json", "{\"open\": ");
  Asset("Broken/view.json", "[1, 2");
  Asset("Broken/clip.wav", "RIFF....WAVEjunk");
  Asset("Broken/picture.png", "not a picture");
  // An atlas description with no picture beside it. The atlases below do have one, so each of them
  // fails on its description alone.
  Asset("Atlas/NoPicture.atlas.json", R"({"sprites": {}})");
  Asset("Atlas/BadJson.svg", kRedSvg);
  Asset("Atlas/BadJson.atlas.json", "{");
  Asset("Atlas/NoSprites.svg", kRedSvg);
  Asset("Atlas/NoSprites.atlas.json", "{}");
  Asset("Atlas/Outside.svg", kRedSvg);
  // 48 + 32 = 80 runs past the picture's width of 64 by far more than rounding could explain.
  Asset("Atlas/Outside.atlas.json", R"({"sprites": {"a": {"rect": [48, 0, 32, 32]}}})");
  Asset("Atlas/NoRect.svg", kRedSvg);
  Asset("Atlas/NoRect.atlas.json", R"({"sprites": {"a": {"pivot": [0, 0]}}})");
  Asset("Atlas/BadPivot.svg", kRedSvg);
  Asset("Atlas/BadPivot.atlas.json", R"({"sprites": {"a": {"rect": [0, 0, 8, 8], "pivot": [0]}}})");
  Asset("Atlas/BadScale.svg", kRedSvg);
  // The sprite list is present but empty, which leaves the zero scale as the one thing wrong.
  Asset("Atlas/BadScale.atlas.json", R"({"pixelsPerUnit": 0, "sprites": {}})");

  // The kind to load is a template argument, so each row wraps its own call and returns true when
  // nothing was loaded. Some paths appear twice with different kinds: a sprite whose texture fails
  // must still log one error, not one for each step, and an earlier failure must not silence a
  // later one.
  const std::pair<std::string, std::function<bool(const std::string&)>> cases[] = {
      {"Data/Missing", [](const std::string& p) { return !Resources::Load<TextAsset>(p); }},
      {"Missing", [](const std::string& p) { return !Resources::Load<Json>(p); }},
      {"Broken/settings", [](const std::string& p) { return !Resources::Load<Json>(p); }},
      {"UI/Missing", [](const std::string& p) { return !Resources::Load<Template>(p); }},
      {"Broken/view", [](const std::string& p) { return !Resources::Load<Template>(p); }},
      {"Audio/Missing", [](const std::string& p) { return !Resources::Load<AudioClip>(p); }},
      {"Broken/clip", [](const std::string& p) { return !Resources::Load<AudioClip>(p); }},
      {"Art/Missing", [](const std::string& p) { return !Resources::Load<Texture>(p); }},
      {"Broken/picture", [](const std::string& p) { return !Resources::Load<Texture>(p); }},
      {"Art/Missing", [](const std::string& p) { return !Resources::Load<Sprite>(p); }},
      {"Broken/picture", [](const std::string& p) { return !Resources::Load<Sprite>(p); }},
      {"Atlas/Missing", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"Atlas/NoPicture", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"Atlas/BadJson", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"Atlas/NoSprites", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"Atlas/Outside", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"Atlas/NoRect", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"Atlas/BadPivot", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"Atlas/BadScale", [](const std::string& p) { return !Resources::Load<SpriteAtlas>(p); }},
      {"../outside", [](const std::string& p) { return !Resources::Load<TextAsset>(p); }},
  };
  size_t seen = 0;
  for (const auto& [path, loadsNothing] : cases) {
    EXPECT_TRUE(loadsNothing(path)) << path;
    // The log keeps growing over the loop, so each case is measured against the count before it.
    // This has to be an assertion that stops the test, since the next line reads the new entry by
    // index.
    ASSERT_EQ(log.Errors().size(), seen + 1) << path;
    EXPECT_THAT(log.Errors()[seen], HasSubstr(path));
    seen = log.Errors().size();
  }
}

TEST_F(ResourcesTest, LoadAllTakesEveryResourceOfTheKindInTheFolder) {
  Asset("Data/a.txt", "a");
  Asset("Data/sub/c.json", "c");
  Asset("Data/e.png", "not text");
  Write("generated", "Data/b", "b");
  // The same path exists in both roots: it must be listed once, with the text from assets.
  Write("generated", "Data/a.txt", "shadowed");
  std::vector<std::string> texts;
  for (const auto& asset : Resources::LoadAll<TextAsset>("Data")) texts.push_back(asset->text());
  // The order follows the paths and not the roots: b comes from generated but stands between two
  // files from assets. The subfolder is searched, and the PNG is left out as another kind.
  EXPECT_THAT(texts, ElementsAre("a", "b", "c"));

  Asset("UI/Bubbles/Bubble.json", R"({"name": "Bubble"})");
  Asset("UI/Bubbles/Broken.json", "{");
  Asset("UI/Bubbles/Star.json", R"({"name": "Star"})");
  // The broken template costs one logged error and its own place in the result; its neighbours
  // still load.
  EXPECT_EQ(Resources::LoadAll<Template>("UI/Bubbles").size(), 2u);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("UI/Bubbles/Broken"));

  // No test file was written under Audio, and asking for a missing folder is itself logged as an
  // error.
  EXPECT_TRUE(Resources::LoadAll<AudioClip>("Audio").empty());
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_THAT(log.Errors()[1], HasSubstr("Audio"));
  // A path that climbs out of the roots gives nothing and logs the third error, although a Data
  // folder exists inside them.
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("../Data").empty());
  EXPECT_EQ(log.Errors().size(), 3u);
}

// Uses the plain TEST macro, so no temporary roots are set. It depends on the fixture having
// restored the real ones if other tests ran earlier in the same process.
TEST(ResourcesInTheRepository, TheSettingsAssetLoads) {
  auto settings = Resources::Load<Json>("GameSettings");
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->is_object());
}

}  // namespace
}  // namespace engine::testing
