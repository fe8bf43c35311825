// The drawing backend and the draw list that the UI fills: layers and orders, clipping, textures,
// blending, bad meshes, read-back and PNG screenshots.
#include "engine/render/graphics.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <filesystem>

#include "engine/core/application.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// Remembers the id of each draw source a test registers. The registry is static and would
// otherwise carry the callbacks over into the next test.
class GraphicsTest : public RenderFixture {
 protected:
  ~GraphicsTest() override {
    for (int id : sources_) DrawSources::Remove(id);
  }

  /// A screen rectangle (pixels, y up) as a quad of one colour.
  static std::array<Vertex, 4> Quad(float x, float y, float w, float h, Color color) {
    const SDL_Color c = ToVertexColor(color);
    // Corners run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
    // left. The index lists in the tests below rely on this order. Texture v grows downwards while
    // screen y grows upwards, so v is 0 at y + h.
    return {{{{x, y + h}, c, {0, 0}}, {{x + w, y + h}, c, {1, 0}}, {{x + w, y}, c, {1, 1}}, {{x, y}, c, {0, 1}}}};
  }

  // The callback runs in later frames, after the arguments are gone, so it keeps its own copies of
  // the state and the quad.
  void AddSource(DrawState state, std::array<Vertex, 4> quad) {
    sources_.push_back(DrawSources::Add([state, quad](DrawList& list) { list.AddConvex(state, quad); }));
  }

  // Two calls with the same order give equal states, which is what lets neighbouring meshes share
  // a command.
  static DrawState Overlay(int order) {
    DrawState s;
    s.layer = DrawLayer::Overlay;
    s.order = order;
    return s;
  }

  std::vector<int> sources_;
};

// The sprite's order of 1000 is far above the overlays' 1 and 2, so the test holds only if the
// layer is compared before the order. The pixel at (75, 75) lies in both the green and the blue
// square, and the higher order wins there.
TEST_F(GraphicsTest, OverlaysDrawAfterTheWorldInTheirOrder) {
  AddSprite(SolidSprite(kRed, 500, 1000), {0, 0, 0}, 1000);  // covers the screen, high world order
  AddSource(Overlay(2), Quad(0, 0, 100, 100, kGreen));
  AddSource(Overlay(1), Quad(50, 50, 100, 100, kBlue));     // added later, but a lower order
  AddSource(Overlay(2), Quad(80, 80, 10, 10, kYellow));     // same order: added later, on top
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(10, 10), kGreen));
  EXPECT_TRUE(Near(graphics->ReadPixel(75, 75), kGreen));
  EXPECT_TRUE(Near(graphics->ReadPixel(120, 120), kBlue));
  EXPECT_TRUE(Near(graphics->ReadPixel(85, 85), kYellow));
  EXPECT_TRUE(Near(graphics->ReadPixel(180, 300), kRed));

  DrawSources::Remove(sources_.front());
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(10, 10), kRed));
}

TEST_F(GraphicsTest, ClipRectLimitsACommand) {
  DrawState clipped = Overlay(0);
  // The rectangle is x, y, width, height, with y up: columns 50 to 69 and rows 100 to 129 stay.
  // The four background probes each lie one pixel beyond a different side.
  clipped.clip = ClipRect{50, 100, 20, 30};
  AddSource(clipped, Quad(0, 0, 200, 400, kGreen));
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(50, 100), kGreen));
  EXPECT_TRUE(Near(graphics->ReadPixel(69, 129), kGreen));
  for (auto [x, y] : {std::pair{49, 110}, {70, 110}, {60, 99}, {60, 130}}) {
    EXPECT_TRUE(Near(graphics->ReadPixel(x, y), kBackground)) << x << ", " << y;
  }
}

TEST_F(GraphicsTest, TexturesGreyAndAdditiveBlending) {
  // A texture red on the left, blue on the right, stretched over the bottom half of the screen.
  auto texture = *Texture::Solid(2, 1, kRed);
  // Index 1 is the second pixel of the only row. Stretched over 200 pixels, the two texels have
  // their centres at x 50 and 150; the probes at 40 and 160 lie outside these, away from the
  // change of colour.
  static_cast<Uint32*>(texture->surface()->pixels)[1] = SDL_MapRGBA(texture->surface()->format, 0, 0, 255, 255);
  DrawState textured = Overlay(0);
  textured.texture = texture;
  AddSource(textured, Quad(0, 0, 200, 200, Color::White()));
  DrawState grey = textured;
  grey.grey = true;
  AddSource(grey, Quad(0, 300, 200, 100, Color::White()));
  DrawState additive = Overlay(1);
  additive.blend = BlendMode::Additive;
  AddSource(additive, Quad(150, 250, 50, 20, Color(0, 0.5f, 0, 1)));
  // Both additive quads cover the same place, in the strip between rows 200 and 300 that no
  // texture reaches. Their sum is green 0.5 + 0.25 = 0.75 and blue 0 + 0.5 = 0.5, given a
  // background close to black.
  AddSource(additive, Quad(150, 250, 50, 20, Color(0, 0.25f, 0.5f, 1)));
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(40, 100), kRed));
  EXPECT_TRUE(Near(graphics->ReadPixel(160, 100), kBlue));
  const Color left = graphics->ReadPixel(40, 350), right = graphics->ReadPixel(160, 350);
  EXPECT_FLOAT_EQ(left.r, left.b);
  EXPECT_FLOAT_EQ(right.r, right.g);
  EXPECT_GT(left.r, right.r);  // red is lighter than blue
  EXPECT_TRUE(Near(graphics->ReadPixel(170, 260), Color(0, 0.75f, 0.5f, 1)));
}

TEST_F(GraphicsTest, RectanglesSplitAlongEitherDiagonalShowTheWholePicture) {
  auto texture = *Texture::Solid(20, 10, kRed);  // red on the left, blue on the right
  const SDL_Rect right{10, 0, 10, 10};
  SDL_FillRect(texture->surface(), &right, SDL_MapRGBA(texture->surface()->format, 0, 0, 255, 255));
  // The first and last lists cut from corner 0 to corner 2, the middle two from corner 1 to corner
  // 3. Each diagonal comes in two index orders, so the result may not depend on which corner a
  // triangle starts with.
  const std::vector<std::vector<int>> splits = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {3, 0, 1, 1, 2, 3}, {2, 3, 0, 0, 1, 2}};
  for (size_t i = 0; i < splits.size(); ++i) {
    DrawState state = Overlay(0);
    state.texture = texture;
    // The rectangles start at rows 20, 110, 200 and 290 and are 60 high, which leaves 30 rows
    // between them. Each spans columns 20 to 179, so red meets blue around column 100.
    const float y = 20.f + 90.f * static_cast<float>(i);
    const auto quad = Quad(20, y, 160, 60, Color::White());
    const std::vector<int> split = splits[i];
    sources_.push_back(DrawSources::Add([state, quad, split](DrawList& list) { list.Add(state, quad, split); }));
  }
  loop.RunFrame();
  for (size_t i = 0; i < splits.size(); ++i) {
    const int y = 50 + 90 * static_cast<int>(i);
    EXPECT_TRUE(Near(graphics->ReadPixel(30, y), kRed)) << i;
    EXPECT_TRUE(Near(graphics->ReadPixel(90, y), kRed)) << i;
    EXPECT_TRUE(Near(graphics->ReadPixel(110, y), kBlue)) << i;
    EXPECT_TRUE(Near(graphics->ReadPixel(170, y), kBlue)) << i;
  }
  // Both triangles of every split sample alike: red turns blue at one column near the top and the
  // bottom of each rectangle, whichever diagonal it was cut along.
  auto firstBlue = [&](int y) {
    for (int x = 20; x < 180; ++x) {
      if (Near(graphics->ReadPixel(x, y), kBlue)) return x;
    }
    return -1;
  };
  // The column comes from the first split and is not a fixed number: the test asks that the splits
  // agree, not how the edge is rounded.
  const int expected = firstBlue(25);
  for (size_t i = 0; i < splits.size(); ++i) {
    // As y counts up, the first row lies 5 pixels above the lower edge and the second 5 below the
    // upper one: rows 25 and 75 for the rectangle from 20 to 80. So far from the middle, the two
    // diagonals put different triangles over the colour change.
    const int top = 25 + 90 * static_cast<int>(i), bottom = top + 50;
    EXPECT_EQ(firstBlue(top), expected) << "split " << i << " near its top";
    EXPECT_EQ(firstBlue(bottom), expected) << "split " << i << " near its bottom";
  }
}

TEST_F(GraphicsTest, PicturesSharingAnEdgeAtAFractionOfAPixelLeaveNoGap) {
  // A sliced frame scaling open: three by three pictures whose shared edges fall between pixels.
  auto texture = *Texture::Solid(4, 4, kRed);
  DrawState state = Overlay(0);
  state.texture = texture;
  // The vertical edges fall at x 12.3, 33.67, 55.04 and 76.41, the horizontal ones at y 40.6,
  // 58.31, 76.02 and 93.73. Column 33 is shared by two pictures; its centre, 33.5, lies in the
  // left one, which has to fill it.
  const float x0 = 12.3f, y0 = 40.6f, w = 21.37f, h = 17.71f;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      AddSource(state, Quad(x0 + w * static_cast<float>(column), y0 + h * static_cast<float>(row), w, h, Color::White()));
    }
  }
  loop.RunFrame();
  // Pixel centres inside the whole frame: columns 12 to 75, rows 41 to 93.
  for (int x = 12; x <= 75; ++x) {
    // One row through each of the three rows of pictures, so each scan crosses both inner vertical
    // edges.
    for (int y : {45, 60, 80}) EXPECT_TRUE(Near(graphics->ReadPixel(x, y), kRed)) << "gap at " << x << ", " << y;
  }
  for (int y = 41; y <= 93; ++y) {
    for (int x : {20, 40, 70}) EXPECT_TRUE(Near(graphics->ReadPixel(x, y), kRed)) << "gap at " << x << ", " << y;
  }
  // A pixel belongs to the frame by its centre: column 76 is partly covered, up to 76.41, but its
  // centre at 76.5 is outside.
  for (auto [x, y] : {std::pair{11, 60}, {76, 60}, {40, 40}, {40, 94}}) {
    EXPECT_TRUE(Near(graphics->ReadPixel(x, y), kBackground)) << "outside at " << x << ", " << y;
  }
}

TEST_F(GraphicsTest, OneColourFillsReplaceOrBlendByTheirAlpha) {
  struct Fill {
    Color color;
    BlendMode blend;
    Color expected;  // over red
  };
  // Half-transparent blue over red keeps half of each, (0.5, 0, 0.5). The additive fill leaves red
  // at 1 and adds its green. Alpha 0 changes nothing.
  const Fill fills[] = {{Color(0, 1, 0, 1), BlendMode::Alpha, kGreen},
                        {Color(0, 0, 1, 0.5f), BlendMode::Alpha, Color(0.5f, 0, 0.5f, 1)},
                        {Color(0, 0.5f, 0, 1), BlendMode::Additive, Color(1, 0.5f, 0, 1)},
                        {Color(0, 0, 1, 0), BlendMode::Alpha, kRed}};
  AddSprite(SolidSprite(kRed, 500, 1000), {0, 0, 0});
  for (size_t i = 0; i < std::size(fills); ++i) {
    DrawState state = Overlay(0);
    state.blend = fills[i].blend;
    // Split along the other diagonal too, so both triangles of each rectangle are filled here.
    const auto quad = Quad(20, 20 + 90.f * static_cast<float>(i), 160, 60, fills[i].color);
    const std::vector<int> split = {0, 1, 3, 1, 2, 3};
    sources_.push_back(DrawSources::Add([state, quad, split](DrawList& list) { list.Add(state, quad, split); }));
  }
  loop.RunFrame();
  for (size_t i = 0; i < std::size(fills); ++i) {
    const int bottom = 20 + 90 * static_cast<int>(i);
    // The first three probes lie along the diagonal the triangles share, the fourth inside the
    // upper left triangle. A diagonal pixel filled by both triangles would show for the
    // half-transparent blue: blended twice it gives (0.25, 0, 0.75).
    for (auto [x, y] : {std::pair{20, bottom}, {179, bottom + 59}, {100, bottom + 30}, {60, bottom + 50}}) {
      EXPECT_TRUE(Near(graphics->ReadPixel(x, y), fills[i].expected)) << i << " at " << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{19, bottom + 30}, {180, bottom + 30}, {100, bottom - 1}, {100, bottom + 60}}) {
      EXPECT_TRUE(Near(graphics->ReadPixel(x, y), kRed)) << i << " outside at " << x << ", " << y;
    }
  }
}

TEST_F(GraphicsTest, AFullScreenOneColourFillNeedsNoClearing) {
  // An opaque fill over the whole screen stands in for the clear; what it leaves out shows the background.
  DrawState state = Overlay(0);
  AddSource(state, Quad(0, 0, kWidth, kHeight, kGreen));
  loop.RunFrame();
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {100, 200}}) {
    EXPECT_TRUE(Near(graphics->ReadPixel(x, y), kGreen)) << x << ", " << y;
  }
  // The id is taken off the list as well, so the destructor does not remove it a second time.
  DrawSources::Remove(sources_.back());
  sources_.pop_back();
  // One row short: rows 0 to 398 are filled. The frame before left green in row 399, so that row
  // shows the background only if this frame was cleared.
  AddSource(state, Quad(0, 0, kWidth, kHeight - 1, kGreen));
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(100, kHeight - 1), kBackground)) << "a fill short of the screen keeps the clear";
}

TEST_F(GraphicsTest, BadMeshesAreDroppedWhole) {
  DrawList list;
  const auto quad = Quad(0, 0, 10, 10, kRed);
  // The quad has vertices 0 to 3, so 4 is the first index out of range. A refused mesh must leave
  // no vertices behind either, which is why both lists are checked below.
  list.Add(Overlay(0), quad, std::vector<int>{0, 1, 4});  // index beyond the vertices
  list.Add(Overlay(0), quad, std::vector<int>{0, -1, 2});
  list.Add(Overlay(0), std::span(quad).first(2));       // fewer than a triangle
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.vertices().empty());
  // Five indices hold one whole triangle, so three are kept.
  list.Add(Overlay(0), quad, std::vector<int>{0, 1, 2, 0, 2});  // a trailing part of a triangle is ignored
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].indexCount, 3);
}

TEST_F(GraphicsTest, MeshesWithOneStateShareACommand) {
  DrawList list;
  list.AddConvex(Overlay(0), Quad(0, 0, 10, 10, kRed));
  list.AddConvex(Overlay(0), Quad(20, 0, 10, 10, kBlue));  // same state: same command
  list.AddConvex(Overlay(1), Quad(40, 0, 10, 10, kBlue));
  list.AddConvex(Overlay(0), Quad(60, 0, 10, 10, kBlue));  // same state as the first, but not next to it
  ASSERT_EQ(list.commands().size(), 3u);
  // A quad is two triangles, 6 indices. The first command holds two quads, indices 0 to 11; the
  // order-1 command starts at 12 and the last one at 18.
  EXPECT_EQ(list.commands()[0].indexCount, 12);
  list.Sort();
  EXPECT_EQ(list.commands()[1].firstIndex, 18);  // the later order-0 command moved before order 1
}

// Unlike a source, which is asked again until it is removed, commands put into pending() are used
// up by one frame.
TEST_F(GraphicsTest, PendingCommandsDrawInTheNextFrameOnly) {
  graphics->pending().AddConvex(Overlay(0), Quad(0, 0, 10, 10, kGreen));
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(5, 5), kGreen));
  EXPECT_FALSE(graphics->lastFrame().empty());
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(5, 5), kBackground));
}

TEST_F(GraphicsTest, ScreenshotsMatchTheFrame) {
  AddSource(Overlay(0), Quad(0, 0, 20, 10, kRed));  // bottom-left corner
  loop.RunFrame();
  // Reads outside the screen give the clear colour instead of failing; the valid rows are 0 to
  // kHeight - 1.
  EXPECT_EQ(graphics->ReadPixel(-1, 0), Color::Clear());
  EXPECT_EQ(graphics->ReadPixel(0, kHeight), Color::Clear());

  // The process id keeps test processes running side by side from overwriting each other's file.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("brimful_render_test_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(graphics->SavePng(file).Ok());
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, kWidth);
  EXPECT_EQ(loaded->h, kHeight);
  // The loaded surface may have another pixel layout. RGBA32 puts the bytes in the order red,
  // green, blue, alpha on any machine, so they can be read by index.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Image rows run from the top down while ReadPixel counts up, so the bottom row is the last one.
  // The red quad is only 10 rows high, so a picture saved upside down would fail at both corners.
  const Uint8* bottomLeft = static_cast<const Uint8*>(rgba->pixels) + (kHeight - 1) * rgba->pitch;
  EXPECT_EQ(bottomLeft[0], 255);
  EXPECT_EQ(bottomLeft[1], 0);
  const Uint8* topLeft = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(topLeft[0], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::remove(file.c_str());

  EXPECT_FALSE(graphics->SavePng("/no/such/folder/shot.png").Ok());
}

TEST_F(GraphicsTest, OneBackendAtATime) {
  EXPECT_EQ(Graphics::Current(), graphics.get());
  EXPECT_FALSE(Graphics::CreateHeadless(10, 10).Ok());
  AddSprite(SolidSprite(kRed, 100, 100), {0, 0, 0});
  loop.RunFrame();
  // Destroying the backend frees the single place for the next one. The refused size of 0 must not
  // take that place, or the creation after it would fail.
  graphics.reset();
  EXPECT_EQ(Graphics::Current(), nullptr);
  EXPECT_FALSE(Graphics::CreateHeadless(0, 10).Ok());
  auto again = Graphics::CreateHeadless(64, 32);
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(Screen::width(), 64);
  // The texture uploaded to the old backend uploads again to the new one.
  loop.RunFrame();
  // The view is 10 units high, so 32 rows give 3.2 pixels a unit. The one-unit sprite covers only
  // about three pixels each way around the centre, and the probe has to hit it there.
  EXPECT_TRUE(Near((*again)->ReadPixel(32, 16), kRed));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Does without the fixture, whose own backend would hold the single place, and so builds its own
// loop, camera and sprite.
TEST(WindowGraphicsTest, DrawsIntoAWindowAndCapturesTheShownFrame) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // The inner block ends the backend and then the loop before the window they draw into is
    // destroyed.
    Engine loop;
    auto graphics = Graphics::CreateForWindow(window);
    ASSERT_TRUE(graphics.Ok()) << graphics.ErrorText();
    EXPECT_FALSE((*graphics)->headless());
    EXPECT_EQ((*graphics)->width(), 64);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = kBlue;
    auto* quad = GameObject::Create("Quad")->AddComponent<SpriteRenderer>();
    quad->sprite = Sprite::Create(*Texture::Solid(100, 100, kRed));  // one unit, in the middle
    loop.RunFrame();
    auto shot = (*graphics)->Capture();
    ASSERT_TRUE(shot.Ok()) << shot.ErrorText();
    auto pixel = [&](int x, int row) {
      // Rows are stepped by pitch, as a surface may pad them beyond width * 4 bytes.
      const Uint8* p = static_cast<const Uint8*>((*shot)->pixels) + row * (*shot)->pitch + x * 4;
      return Color::Bytes(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(pixel(32, 24), kRed));
    EXPECT_TRUE(Near(pixel(2, 2), kBlue));
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
