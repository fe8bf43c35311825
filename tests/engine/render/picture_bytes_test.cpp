// Downloaded pictures are read only as PNG or JPEG, and only when their header claims a size the
// game can hold: a small file that claims a huge picture is refused before its pixels are made.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/image_shape.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// A red width x height picture encoded as PNG or JPEG.
std::string Encoded(int width, int height, bool jpeg) {
  Result<std::shared_ptr<Texture>> texture = Texture::Solid(width, height, Color{1, 0, 0, 1});
  EXPECT_TRUE(texture.Ok());
  std::string bytes(width * height * 4 + 4096, '\0');
  SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const int failed = jpeg ? IMG_SaveJPG_RW((*texture)->surface(), memory, 0, 90) : IMG_SavePNG_RW((*texture)->surface(), memory, 0);
  EXPECT_EQ(failed, 0);
  bytes.resize(static_cast<size_t>(SDL_RWtell(memory)));
  SDL_RWclose(memory);
  return bytes;
}

// The same PNG with the width its header claims replaced.
std::string ClaimingWidth(std::string png, std::uint32_t width) {
  for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
  return png;
}

TEST(PictureBytes, OnlyPngAndJpegOfABoundedSizeAreDecoded) {
  const std::string png = Encoded(6, 3, false);
  const std::string jpeg = Encoded(5, 7, true);
  const struct {
    const char* name;
    std::string bytes;
    bool decoded;
    const char* error;
  } cases[] = {
      {"png", png, true, ""},
      {"jpeg", jpeg, true, ""},
      {"png claiming 100000 pixels wide", ClaimingWidth(png, 100000), false, "over 4096 pixels a side"},
      {"png cut inside its header", png.substr(0, 20), false, "not a PNG or JPEG"},
      {"svg text", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"9000\"/>", false, "not a PNG or JPEG"},
      {"bmp", std::string("BM") + std::string(60, '\0'), false, "not a PNG or JPEG"},
      {"jpeg start only", "\xff\xd8\xff", false, "not a PNG or JPEG"},
  };
  for (const auto& c : cases) {
    Result<std::shared_ptr<Texture>> texture = Texture::FromImageBytes(c.bytes);
    EXPECT_EQ(texture.Ok(), c.decoded) << c.name;
    if (!c.decoded) {
      EXPECT_NE(texture.ErrorText().find(c.error), std::string::npos) << c.name << ": " << texture.ErrorText();
    }
  }
  std::optional<ImageShape> shape = PeekImageShape(jpeg);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->width, 5);
  EXPECT_EQ(shape->height, 7);
  EXPECT_EQ(Texture::FromImageBytes(png, 5).Ok(), false) << "a caller may ask for a smaller bound";
}

}  // namespace
}  // namespace engine
