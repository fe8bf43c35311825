// Sprites drawn headless: placement through the camera, pivots, rotation, flips, sorting, tints
// and the grey shader, all read back from the drawn pixels.
#include "engine/render/sprite_renderer.h"

#include "engine/render/material.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

using SpriteRendererTest = RenderFixture;

/// Expects `color` just inside each edge of a world rectangle and the background just outside.
void ExpectRectangle(auto pixelAt, Rect r, Color color) {
  const float in = 2.f / 40, out = 3.f / 40;  // a few pixels either side of an edge
  const glm::vec2 c = r.center();
  const glm::vec2 probes[] = {{r.x + in, c.y}, {r.xMax() - in, c.y}, {c.x, r.y + in}, {c.x, r.yMax() - in}, c};
  for (glm::vec2 p : probes) EXPECT_TRUE(Near(pixelAt(p), color)) << "inside at " << p.x << ", " << p.y;
  const glm::vec2 outside[] = {{r.x - out, c.y}, {r.xMax() + out, c.y}, {c.x, r.y - out}, {c.x, r.yMax() + out}};
  for (glm::vec2 p : outside) EXPECT_TRUE(Near(pixelAt(p), kBackground)) << "outside at " << p.x << ", " << p.y;
}

TEST_F(SpriteRendererTest, SpriteLandsWhereTheCameraSays) {
  struct Case {
    glm::vec3 cameraPosition;
    float size;
    glm::vec3 spritePosition;
  };
  const Case cases[] = {
      {{0, 0, -10}, 5, {0, 0, 0}},
      {{0, 0, -10}, 5, {1, 2, 0}},
      {{3, -1, -10}, 5, {2.2f, -3, 0}},
      {{0, 0, -10}, 2.5f, {-0.5f, 1, 0}},
  };
  auto sprite = SolidSprite(kRed, 100, 60);  // 1 x 0.6 units
  SpriteRenderer* r = AddSprite(sprite, {0, 0, 0});
  for (const Case& c : cases) {
    camera->transform()->SetPosition(c.cameraPosition);
    camera->orthographicSize = c.size;
    r->transform()->SetPosition(c.spritePosition);
    loop.RunFrame();
    const glm::vec3 screen = camera->WorldToScreenPoint(c.spritePosition);
    EXPECT_TRUE(Near(graphics->ReadPixel(int(screen.x), int(screen.y)), kRed));
    // The sprite's edges, checked in screen pixels derived from the camera's own mapping.
    const glm::vec3 lo = camera->WorldToScreenPoint(c.spritePosition - glm::vec3(0.5f, 0.3f, 0));
    const glm::vec3 hi = camera->WorldToScreenPoint(c.spritePosition + glm::vec3(0.5f, 0.3f, 0));
    EXPECT_TRUE(Near(graphics->ReadPixel(int(lo.x) + 2, int(screen.y)), kRed));
    EXPECT_TRUE(Near(graphics->ReadPixel(int(lo.x) - 3, int(screen.y)), kBackground));
    EXPECT_TRUE(Near(graphics->ReadPixel(int(screen.x), int(hi.y) - 2), kRed));
    EXPECT_TRUE(Near(graphics->ReadPixel(int(screen.x), int(hi.y) + 3), kBackground));
  }
}

TEST_F(SpriteRendererTest, PivotAndRotationPlaceTheSprite) {
  auto pixel = [this](glm::vec2 p) { return PixelAtWorld(p); };
  SpriteRenderer* r = AddSprite(SolidSprite(kGreen, 100, 50, {0, 0}), {-1, -1, 0});
  loop.RunFrame();
  ExpectRectangle(pixel, {-1, -1, 1, 0.5f}, kGreen);
  r->transform()->SetEulerAngles({0, 0, 90});  // turns about the pivot: now 0.5 wide, 1 high, to the left
  loop.RunFrame();
  ExpectRectangle(pixel, {-1.5f, -1, 0.5f, 1}, kGreen);
  r->transform()->SetEulerAngles({0, 0, 0});
  r->transform()->SetLocalScale({2, -1, 1});  // a negative scale mirrors below the pivot
  loop.RunFrame();
  ExpectRectangle(pixel, {-1, -1.5f, 2, 0.5f}, kGreen);
}

TEST_F(SpriteRendererTest, SortingOrderDecidesOverlapThenDepthThenEnableOrder) {
  struct Case {
    int orderA, orderB;
    float zA, zB;
    Color expected;
  };
  const Case cases[] = {
      {0, 1, 0, 0, kBlue},  {1, 0, 0, 0, kRed},   {5, -5, 5, -5, kRed},
      {0, 0, 0, 1, kRed},   {0, 0, 1, 0, kBlue},  {0, 0, 0, 0, kBlue},  // equal: the later one on top
  };
  for (const Case& c : cases) {
    SpriteRenderer* a = AddSprite(SolidSprite(kRed, 100, 100), {0, 0, c.zA}, c.orderA);
    SpriteRenderer* b = AddSprite(SolidSprite(kBlue, 100, 100), {0.2f, 0, c.zB}, c.orderB);
    loop.RunFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0.1f, 0}), c.expected)) << c.orderA << " " << c.orderB << " " << c.zA << " " << c.zB;
    EXPECT_TRUE(Near(PixelAtWorld({-0.4f, 0}), kRed));  // the parts that do not overlap stay
    EXPECT_TRUE(Near(PixelAtWorld({0.65f, 0}), kBlue));
    GameObject::Destroy(a->gameObject());
    GameObject::Destroy(b->gameObject());
    loop.RunFrame();
  }
}

TEST_F(SpriteRendererTest, ObjectsDestroyedThisFrameAreNotDrawn) {
  // A swap made during the frame (a new skin replacing the old) shows only what stays.
  SpriteRenderer* old = AddSprite(SolidSprite(kRed, 100, 100), {0, 0, 0}, 1);
  AddSprite(SolidSprite(kBlue, 100, 100), {0, 0, 0}, 0);
  loop.RunFrame();
  ASSERT_TRUE(Near(PixelAtWorld({0, 0}), kRed));
  GameObject::Destroy(old->gameObject());
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kBlue));
}

TEST_F(SpriteRendererTest, FlipsAndTurnsKeepThePictureTheRightWayRound) {
  // Left half red, right half blue; bottom half of the right side yellow.
  auto texture = *Texture::Solid(100, 100, kRed);
  SDL_Rect right{50, 0, 50, 100}, lowerRight{50, 50, 50, 50};
  SDL_FillRect(texture->surface(), &right, SDL_MapRGBA(texture->surface()->format, 0, 0, 255, 255));
  SDL_FillRect(texture->surface(), &lowerRight, SDL_MapRGBA(texture->surface()->format, 255, 255, 0, 255));
  struct Case {
    bool flipX, flipY;
    Color lowerLeft, upperRight, lowerRight;
  };
  const Case cases[] = {{false, false, kRed, kBlue, kYellow},
                        {true, false, kYellow, kRed, kRed},
                        {false, true, kRed, kYellow, kBlue},
                        {true, true, kBlue, kRed, kRed}};
  SpriteRenderer* r = AddSprite(Sprite::Create(texture), {0, 0, 0});
  for (const Case& c : cases) {
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    loop.RunFrame();
    EXPECT_TRUE(Near(PixelAtWorld({-0.25f, -0.25f}), c.lowerLeft)) << c.flipX << c.flipY;
    EXPECT_TRUE(Near(PixelAtWorld({0.25f, 0.25f}), c.upperRight)) << c.flipX << c.flipY;
    EXPECT_TRUE(Near(PixelAtWorld({0.25f, -0.25f}), c.lowerRight)) << c.flipX << c.flipY;
  }
  // Quarter and half turns keep the picture turned with the sprite.
  r->flipX = r->flipY = false;
  r->transform()->SetEulerAngles({0, 0, 90});
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({-0.25f, 0.25f}), kBlue));
  EXPECT_TRUE(Near(PixelAtWorld({0.25f, 0.25f}), kYellow));
  EXPECT_TRUE(Near(PixelAtWorld({0, -0.25f}), kRed));
  r->transform()->SetEulerAngles({0, 0, 180});
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({-0.25f, -0.25f}), kBlue));
  EXPECT_TRUE(Near(PixelAtWorld({-0.25f, 0.25f}), kYellow));
  EXPECT_TRUE(Near(PixelAtWorld({0.25f, 0}), kRed));
}

TEST_F(SpriteRendererTest, ColourMaterialTintAndGreyShader) {
  SpriteRenderer* r = AddSprite(SolidSprite(Color::White(), 100, 100), {0, 0, 0});
  r->color = Color(1, 0.5f, 0, 1);
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), Color(1, 0.5f, 0, 1)));

  r->material()->SetColor(Color(1, 1, 1, 0.5f));  // half transparent over the black background
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), Color(0.5f, 0.25f, 0, 1)));

  r->color = kRed;
  r->SetSharedMaterial(Material::Grey());
  loop.RunFrame();
  const Color grey = PixelAtWorld({0, 0});
  EXPECT_NEAR(grey.r, 0.3f, 0.03f);  // the luminance of red
  EXPECT_FLOAT_EQ(grey.r, grey.g);
  EXPECT_FLOAT_EQ(grey.g, grey.b);
}

TEST_F(SpriteRendererTest, TurnedTranslucentSpriteHasNoSeamOrGap) {
  // Two triangles meet along the diagonal: blended twice it would show lighter, missed darker.
  SpriteRenderer* r = AddSprite(SolidSprite(Color::White(), 200, 200), {0, 0, 0});
  r->color = Color(1, 1, 1, 0.5f);
  for (float angle : {0.f, 30.f, 45.f, 100.f}) {
    r->transform()->SetEulerAngles({0, 0, angle});
    loop.RunFrame();
    int wrong = 0;
    for (int y = 173; y < 227; ++y) {
      for (int x = 73; x < 127; ++x) {  // inside the 2-unit (80-pixel) square at any turn
        wrong += !Near(graphics->ReadPixel(x, y), Color(0.5f, 0.5f, 0.5f, 1), 0.01f);
      }
    }
    EXPECT_EQ(wrong, 0) << angle;
  }
}

TEST_F(SpriteRendererTest, NothingDrawsWhenDisabledInactiveOrWithoutSprite) {
  SpriteRenderer* r = AddSprite(SolidSprite(kRed, 100, 100), {0, 0, 0});
  r->SetEnabled(false);
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kBackground));
  r->SetEnabled(true);
  r->gameObject()->SetActive(false);
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kBackground));
  r->gameObject()->SetActive(true);
  r->sprite = nullptr;
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kBackground));
}

TEST_F(SpriteRendererTest, WorldBoundsFollowTheTurnedSprite) {
  SpriteRenderer* r = AddSprite(SolidSprite(kRed, 200, 100), {1, 1, 0});
  r->transform()->SetEulerAngles({0, 0, 90});
  const std::optional<Rect> b = r->worldBounds();
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->x, 0.5f, 1e-5f);
  EXPECT_NEAR(b->y, 0.f, 1e-5f);
  EXPECT_NEAR(b->width, 1.f, 1e-5f);
  EXPECT_NEAR(b->height, 2.f, 1e-5f);
  r->sprite = nullptr;
  EXPECT_FALSE(r->worldBounds());
}

}  // namespace
}  // namespace engine
