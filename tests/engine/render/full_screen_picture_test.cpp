// A picture as large as a phone's background drawn over the whole headless screen, cut along either
// diagonal and mirrored: the software renderer shows it whole instead of reading outside it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// Exactly half the picture's width and height, so it fills the screen undistorted and two picture
// pixels fall on each screen pixel.
constexpr int kScreenW = 540, kScreenH = 960;

/// 1080 x 1920, opaque: red top left, blue top right, green bottom left, yellow bottom right.
std::shared_ptr<Texture> Quadrants() {
  auto texture = *Texture::Solid(1080, 1920, kRed);
  SDL_Surface* s = texture->surface();
  // Each rectangle is a quarter of the picture, in surface coordinates with y counted downwards.
  // The top left quarter keeps the red of the fill. The colours written have full alpha, so the
  // texture stays opaque, which the test asserts before drawing.
  const SDL_Rect topRight{540, 0, 540, 960}, bottomLeft{0, 960, 540, 960}, bottomRight{540, 960, 540, 960};
  SDL_FillRect(s, &topRight, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  SDL_FillRect(s, &bottomLeft, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  SDL_FillRect(s, &bottomRight, SDL_MapRGBA(s->format, 255, 255, 0, 255));
  return texture;
}

TEST(FullScreenPictureTest, ShowsWholeForEitherDiagonalAndMirrored) {
  Engine loop;
  auto created = Graphics::CreateHeadless(kScreenW, kScreenH);
  ASSERT_TRUE(created.Ok()) << created.ErrorText();
  std::unique_ptr<Graphics> graphics = std::move(*created);
  const std::shared_ptr<Texture> texture = Quadrants();
  ASSERT_TRUE(texture->opaque());
  struct Case {
    std::vector<int> split;
    bool mirrored;
  };
  // Corners are numbered clockwise from the top left. The first split cuts from 0 to 2, the second
  // from 1 to 3. The third is the first with its triangles swapped, so it starts from the bottom
  // right corner. The last mirrors the first.
  const Case cases[] = {{{0, 1, 2, 0, 2, 3}, false},
                        {{0, 1, 3, 1, 2, 3}, false},
                        {{2, 3, 0, 0, 1, 2}, false},
                        {{0, 1, 2, 0, 2, 3}, true}};
  for (const Case& c : cases) {
    DrawState state;
    state.layer = DrawLayer::Overlay;
    state.texture = texture;
    // Mirroring swaps the horizontal texture coordinates and leaves the corners in place.
    const float left = c.mirrored ? 1.f : 0.f, right = 1.f - left;
    // Positions have y upwards while the texture's v runs downwards, so the corners at kScreenH
    // get v = 0, the picture's top row.
    const SDL_Color white = ToVertexColor(Color::White());
    const std::array<Vertex, 4> quad{{{{0, kScreenH}, white, {left, 0}},
                                      {{kScreenW, kScreenH}, white, {right, 0}},
                                      {{kScreenW, 0}, white, {right, 1}},
                                      {{0, 0}, white, {left, 1}}}};
    const std::vector<int> split = c.split;
    // The callback refers to this round's locals, so it has to be removed before they go out of
    // scope, and before the next round would draw over it.
    const int source = DrawSources::Add([&](DrawList& list) { list.Add(state, quad, split); });
    loop.RunFrame();
    DrawSources::Remove(source);
    // ReadPixel counts y up from the bottom.
    const Color topLeft = c.mirrored ? kBlue : kRed, topRight = c.mirrored ? kRed : kBlue;
    const Color bottomLeft = c.mirrored ? kYellow : kGreen, bottomRight = c.mirrored ? kGreen : kYellow;
    // The third index, 2, 3 or 0, tells the unmirrored splits apart in a failure message.
    EXPECT_TRUE(Near(graphics->ReadPixel(5, kScreenH - 5), topLeft)) << c.split[2] << " " << c.mirrored;
    EXPECT_TRUE(Near(graphics->ReadPixel(kScreenW - 5, kScreenH - 5), topRight)) << c.split[2] << " " << c.mirrored;
    EXPECT_TRUE(Near(graphics->ReadPixel(5, 5), bottomLeft)) << c.split[2] << " " << c.mirrored;
    EXPECT_TRUE(Near(graphics->ReadPixel(kScreenW - 5, 5), bottomRight)) << c.split[2] << " " << c.mirrored;
    // Three pixels either side of the centre, at (267, 483) and (273, 477), close to where the
    // triangles meet: a seam or a shifted sample would show here, not in the corners.
    EXPECT_TRUE(Near(graphics->ReadPixel(kScreenW / 2 - 3, kScreenH / 2 + 3), topLeft));
    EXPECT_TRUE(Near(graphics->ReadPixel(kScreenW / 2 + 3, kScreenH / 2 - 3), bottomRight));
  }
}

}  // namespace
}  // namespace engine
