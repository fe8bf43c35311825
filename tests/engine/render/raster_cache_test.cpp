// SVG pictures are rasterised once per scale and kept in the data folder; a kept entry is used
// only while it matches its source, and a damaged one is made again.
#include <SDL2/SDL_render.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/render/raster_cache.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// At scale 1 this gives 8 x 4 pixels, so a kept entry ends in 8 * 4 * 4 = 128 bytes of pixels, the
// number MarkEntry counts back from the end.
constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#FF0000"/></svg>)";
// Has the same length and picture size as the red source, so neither file size nor dimensions can
// reveal the change; the content has to be noticed.
constexpr const char* kBlueSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#0000FF"/></svg>)";

class RasterCacheTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the X's in place, which is why the pattern is a mutable string. The data
  // folder is named but not created here, and NothingIsKeptWithoutADataFolder relies on that.
  RasterCacheTest() {
    std::string pattern = (fs::temp_directory_path() / "brimful-raster-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
    Application::SetPersistentDataPath((root_ / "data").string());
    picture_ = (root_ / "picture.svg").string();
  }
  // The data path is shared by the whole program, so it is cleared before the folder goes. The
  // error_code overload keeps a failed removal from throwing out of a destructor.
  ~RasterCacheTest() override {
    Application::SetPersistentDataPath("");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The temporary stream closes at the end of the statement, so the new source is on disk before
  // the next load.
  void WritePicture(const char* svg) const { std::ofstream(picture_, std::ios::binary) << svg; }

  // With an error code, a folder that does not exist yields an empty list instead of an exception.
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(raster_cache::Folder(), ec)) found.push_back(entry.path());
    return found;
  }

  /// Overwrites the first pixel of the only entry with green, to tell a kept picture from a fresh one.
  void MarkEntry() const {
    const std::vector<fs::path> entries = Entries();
    // A failed assertion leaves MarkEntry alone; the calling test carries on.
    ASSERT_EQ(entries.size(), 1u);
    // Opening for both reading and writing does not truncate, so the header and the other pixels
    // survive.
    std::fstream entry(entries[0], std::ios::in | std::ios::out | std::ios::binary);
    entry.seekp(static_cast<std::streamoff>(fs::file_size(entries[0]) - 8 * 4 * 4));
    const char green[4] = {0, char(255), 0, char(255)};
    entry.write(green, 4);
  }

  // Loads afresh on each call. A failed load gives the clear colour, which differs from the opaque
  // colours the callers expect.
  Color FirstPixel(float scale) const {
    auto texture = Texture::LoadFile(picture_, scale);
    EXPECT_TRUE(texture.Ok()) << texture.ErrorText();
    return texture ? (*texture)->GetPixel(0, 0) : Color::Clear();
  }

  fs::path root_;
  std::string picture_;
};

TEST_F(RasterCacheTest, KeptPictureIsUsedUntilItsSourceChanges) {
  WritePicture(kRedSquare);
  EXPECT_EQ(FirstPixel(1), Color(1, 0, 0, 1));
  MarkEntry();
  EXPECT_EQ(FirstPixel(1), Color(0, 1, 0, 1)) << "the second load reads the kept pixels";
  WritePicture(kBlueSquare);
  EXPECT_EQ(FirstPixel(1), Color(0, 0, 1, 1)) << "a changed source is rasterised again";
  EXPECT_EQ(Entries().size(), 1u) << "the new pixels replace the old entry";
}

TEST_F(RasterCacheTest, EachScaleKeepsItsOwnSize) {
  WritePicture(kRedSquare);
  // The first pass rasterises both sizes and the second finds them kept, so the sizes must survive
  // the trip through the cache: 8 x 4 becomes 16 x 8 at 2 and 4 x 2 at 0.5.
  for (int pass = 0; pass < 2; ++pass) {
    auto big = Texture::LoadFile(picture_, 2);
    auto small = Texture::LoadFile(picture_, 0.5f);
    ASSERT_TRUE(big.Ok() && small.Ok());
    EXPECT_EQ((*big)->width(), 16);
    EXPECT_EQ((*big)->height(), 8);
    EXPECT_EQ((*small)->width(), 4);
    EXPECT_EQ((*small)->height(), 2);
  }
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(RasterCacheTest, DamagedEntriesAreMadeAgain) {
  WritePicture(kRedSquare);
  ASSERT_EQ(FirstPixel(1), Color(1, 0, 0, 1));
  const fs::path entry = Entries().at(0);
  // An empty file, a 13-byte one, and 200 bytes of junk, which is longer than the 128 bytes of
  // pixels and so cannot be refused for shortness alone.
  for (const std::string& damage : {std::string(), std::string("BRMRGBA1short"), std::string(200, 'x')}) {
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << damage;
    EXPECT_EQ(FirstPixel(1), Color(1, 0, 0, 1)) << damage.size() << " bytes";
  }
  {
    // A header claiming a larger picture than the file holds.
    std::fstream grown(entry, std::ios::in | std::ios::out | std::ios::binary);
    // Changes four bytes after the first eight and leaves the file length as it was, so the claim
    // has to be checked against the real size.
    grown.seekp(8);
    const char huge[4] = {0, 0, 1, 0};
    grown.write(huge, 4);
  }
  EXPECT_EQ(FirstPixel(1), Color(1, 0, 0, 1));
}

TEST_F(RasterCacheTest, KeptPictureReadsItsPixelsOnlyWhenUsed) {
  WritePicture(kRedSquare);
  ASSERT_EQ(FirstPixel(1), Color(1, 0, 0, 1));
  auto texture = Texture::LoadFile(picture_, 1);
  ASSERT_TRUE(texture.Ok());
  EXPECT_EQ((*texture)->width(), 8) << "the size is known at load";
  // Marked between load and first use: red here would mean that LoadFile had already read the
  // pixels.
  MarkEntry();
  EXPECT_EQ((*texture)->GetPixel(0, 0), Color(0, 1, 0, 1)) << "the pixels are read at first use";
}

TEST_F(RasterCacheTest, UploadedPictureLeavesItsPixelsToTheRenderer) {
  WritePicture(kRedSquare);
  ASSERT_EQ(FirstPixel(1), Color(1, 0, 0, 1));
  auto texture = Texture::LoadFile(picture_, 1);
  ASSERT_TRUE(texture.Ok());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Texture* uploaded = (*texture)->Upload(renderer, 1);
  ASSERT_NE(uploaded, nullptr);
  SDL_RenderCopy(renderer, uploaded, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  // In ARGB8888 the top byte is alpha, so this value is opaque red.
  EXPECT_EQ(static_cast<const Uint32*>(target->pixels)[0], 0xFFFF0000u) << "drawn red, straight from the cache";
  // Marked after the upload, so green below shows that uploading left no red copy behind in the
  // texture.
  MarkEntry();
  EXPECT_EQ((*texture)->GetPixel(0, 0), Color(0, 1, 0, 1)) << "our copy is read from the cache when asked for";
  // The renderer draws into the target surface, so it must go first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST_F(RasterCacheTest, PictureLostBeforeUseIsMadeAgainAtTheSizeHandedOut) {
  constexpr const char* kWideRed =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="4"><rect width="16" height="4" fill="#FF0000"/></svg>)";
  constexpr const char* kRightHalfRed =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect x="4" width="4" height="4" fill="#FF0000"/></svg>)";
  struct Case {
    const char* name;
    const char* newSource;  // null: the source stays, its entry goes
    Color expected;
    bool opaque;
  };
  // A 16-wide source no longer fits the 8 x 4 already handed out, so the result is clear although
  // its own first pixel is red. The half-red source does fit, and its first pixel is clear because
  // the red starts at x = 4.
  for (const Case& c : {Case{"entry removed", nullptr, Color(1, 0, 0, 1), true},
                        Case{"source resized", kWideRed, Color::Clear(), false},
                        Case{"source now partly clear", kRightHalfRed, Color::Clear(), false}}) {
    // Puts the red source back, since the previous case may have replaced it.
    WritePicture(kRedSquare);
    ASSERT_EQ(FirstPixel(1), Color(1, 0, 0, 1));
    auto texture = Texture::LoadFile(picture_, 1);
    ASSERT_TRUE(texture.Ok());
    // Entries returns a finished list, so removing files does not disturb a running directory
    // walk.
    for (const fs::path& entry : Entries()) fs::remove(entry);
    if (c.newSource) WritePicture(c.newSource);
    EXPECT_EQ((*texture)->GetPixel(0, 0), c.expected) << c.name;
    EXPECT_EQ((*texture)->opaque(), c.opaque) << c.name;
    EXPECT_EQ((*texture)->width(), 8) << c.name;
    ASSERT_NE((*texture)->surface(), nullptr) << c.name;
    EXPECT_EQ((*texture)->surface()->w, 8) << c.name;
  }
}

TEST_F(RasterCacheTest, NothingIsKeptWithoutADataFolder) {
  Application::SetPersistentDataPath("");
  WritePicture(kRedSquare);
  EXPECT_EQ(FirstPixel(1), Color(1, 0, 0, 1));
  EXPECT_TRUE(raster_cache::Folder().empty());
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

}  // namespace
}  // namespace engine
