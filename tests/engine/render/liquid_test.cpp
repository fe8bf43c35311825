// The bottle liquid shader: layer bands at the fill levels, the surface at _FillAmount, a level
// surface when the bottle tilts, and the liquid's area kept at any tilt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/liquid_profile.h"
#include "engine/render/material.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

class LiquidTest : public RenderFixture {
 protected:
  /// A 1 x 2 unit bottle whose mask is the whole sprite, four layers red, green, blue, yellow.
  SpriteRenderer* AddBottle(float fillAmount, std::shared_ptr<Sprite> mask = SolidSprite(Color::White(), 100, 200)) {
    SpriteRenderer* r = AddSprite(std::move(mask), {0, 0, 0});
    auto material = Material::Create(shaders::kLiquid);
    const Color colors[] = {kRed, kGreen, kBlue, kYellow};
    for (int i = 0; i < 4; ++i) material->SetColor("_Color" + std::to_string(i + 1), colors[i]);
    material->SetFloat("_FillAmount", fillAmount);
    r->SetMaterial(material);
    return r;
  }

  bool IsLiquid(Color c) const { return !Near(c, kBackground); }

  /// Screen rows (y up) where a column's colour changes, bottom up.
  std::vector<std::pair<int, Color>> ColumnChanges(int x) const {
    std::vector<std::pair<int, Color>> changes;
    Color last = graphics->ReadPixel(x, 0);
    for (int y = 1; y < kHeight; ++y) {
      const Color c = graphics->ReadPixel(x, y);
      if (!Near(c, last, 0.1f)) changes.emplace_back(y, c);
      last = c;
    }
    return changes;
  }

  int LiquidPixels() const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) count += IsLiquid(graphics->ReadPixel(x, y));
    }
    return count;
  }
};

TEST_F(LiquidTest, TwoOfFourLayersFillTheLowerHalfInTheirColours) {
  AddBottle(0.5f);
  loop.RunFrame();
  struct Probe {
    float y;
    Color expected;
  };
  const Probe probes[] = {{-0.95f, kRed},       {-0.75f, kRed},       {-0.55f, kRed},      {-0.45f, kGreen},
                          {-0.25f, kGreen},     {-0.05f, kGreen},     {0.05f, kBackground}, {0.5f, kBackground},
                          {0.95f, kBackground}, {-1.05f, kBackground}};
  for (float x : {-0.45f, 0.f, 0.45f}) {
    for (const Probe& p : probes) EXPECT_TRUE(Near(PixelAtWorld({x, p.y}), p.expected)) << x << ", " << p.y;
  }
}

TEST_F(LiquidTest, SurfaceAndLayerBoundaryStayLevelWhenTilted) {
  SpriteRenderer* bottle = AddBottle(0.5f);
  for (float angle : {45.f, -45.f, 30.f, 100.f}) {
    bottle->transform()->SetEulerAngles({0, 0, angle});
    loop.RunFrame();
    // Half the liquid area of a shape symmetric about its centre lies below the centre.
    for (float x : {-0.4f, -0.2f, 0.f, 0.2f, 0.4f}) {
      EXPECT_TRUE(Near(PixelAtWorld({x, -0.08f}), kGreen)) << angle << " at x " << x;
      EXPECT_TRUE(Near(PixelAtWorld({x, 0.08f}), kBackground)) << angle << " at x " << x;
    }
    // The red-green boundary: one screen row in every column that crosses it.
    std::vector<int> boundary;
    for (int x = 0; x < kWidth; x += 4) {
      for (const auto& [row, color] : ColumnChanges(x)) {
        if (Near(color, kGreen) && Near(graphics->ReadPixel(x, row - 1), kRed)) boundary.push_back(row);
      }
    }
    ASSERT_GE(boundary.size(), 5u) << angle;
    const auto [lo, hi] = std::minmax_element(boundary.begin(), boundary.end());
    EXPECT_LE(*hi - *lo, 1) << angle;
    EXPECT_LT(*hi, kHeight / 2) << angle;
  }
}

TEST_F(LiquidTest, TiltKeepsTheLiquidArea) {
  // A mask with a round bottom and a narrow neck, so the area below a level is not linear.
  auto texture = *Texture::Solid(100, 200, Color::Clear());
  SDL_Surface* s = texture->surface();
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool neck = y < 60 && x >= 30 && x < 70;
      const bool body = y >= 60 && (y < 150 || (x - 50) * (x - 50) + (y - 150) * (y - 150) < 50 * 50);
      if (neck || body) static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    }
  }
  auto mask = std::make_shared<Sprite>(texture, Rect{0, 0, 100, 200});
  camera->orthographicSize = 2.5f;  // 80 pixels a unit; the bottle fits the screen at any angle
  for (float fill : {0.3f, 0.5f, 0.8f}) {
    SpriteRenderer* bottle = AddBottle(fill, mask);
    loop.RunFrame();
    const int upright = LiquidPixels();
    ASSERT_GT(upright, 1000);
    for (float angle : {20.f, 45.f, 80.f, -60.f, 150.f}) {
      bottle->transform()->SetEulerAngles({0, 0, angle});
      loop.RunFrame();
      EXPECT_NEAR(LiquidPixels(), upright, upright * 0.03) << "fill " << fill << " angle " << angle;
    }
    GameObject::Destroy(bottle->gameObject());
    loop.RunFrame();
  }
}

TEST_F(LiquidTest, FillAmountMovesOnlyTheSurface) {
  SpriteRenderer* bottle = AddBottle(0.375f);  // a pour half way through the second layer
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, -0.55f}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld({0, -0.3f}), kGreen));
  EXPECT_TRUE(Near(PixelAtWorld({0, -0.2f}), kBackground));

  bottle->material()->SetFloat("_FillAmount", 1);  // a full bottle shows all four colours
  loop.RunFrame();
  const Color expected[] = {kRed, kGreen, kBlue, kYellow};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(PixelAtWorld({0, -0.75f + 0.5f * i}), expected[i])) << i;

  for (float empty : {0.f, -0.2f}) {
    bottle->material()->SetFloat("_FillAmount", empty);
    loop.RunFrame();
    EXPECT_EQ(LiquidPixels(), 0) << empty;
  }
}

TEST_F(LiquidTest, FillLevelsDecideTheBands) {
  SpriteRenderer* bottle = AddBottle(1);
  Material* m = bottle->material();
  // An empty level of 0.1 leaves the glass bottom dry; a layer never starts below the one before,
  // so out-of-order levels leave the middle layers empty and the top layer takes the rest.
  m->SetFloat("_Fill0", 0.1f);
  m->SetFloat("_Fill2", 0.2f);
  m->SetFloat("_Fill3", 0.15f);
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, -0.95f}), kBackground));
  EXPECT_TRUE(Near(PixelAtWorld({0, -0.65f}), kRed));    // 0.1 .. 0.25
  EXPECT_TRUE(Near(PixelAtWorld({0, -0.45f}), kYellow));  // 0.25 .. 1
  EXPECT_TRUE(Near(PixelAtWorld({0, 0.9f}), kYellow));
}

TEST(LiquidProfileTest, AreaBelowALevelFollowsTheMaskShape) {
  // A triangle, widest at the bottom: the share below fill f is 1 - (1 - f)^2.
  auto texture = *Texture::Solid(200, 200, Color::Clear());
  SDL_Surface* s = texture->surface();
  for (int y = 0; y < 200; ++y) {
    const int half = y / 2;
    for (int x = 100 - half; x < 100 + half; ++x) {
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    }
  }
  Sprite sprite(texture, Rect{0, 0, 200, 200});
  auto profile = LiquidProfile::Of(sprite);
  ASSERT_TRUE(profile);
  EXPECT_NEAR(profile->top() - profile->bottom(), 2.f, 0.02f);
  for (float f : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
    EXPECT_NEAR(profile->FractionAtFill(f), 1 - (1 - f) * (1 - f), 0.01f) << f;
  }
  // Turned on its side, half the area lies left of the axis.
  const LiquidProfile::Projection sideways = profile->Project({1, 0});
  EXPECT_NEAR(sideways.LevelFor(0.5f), 0.f, 0.01f);
  EXPECT_NEAR(sideways.FractionBelow(sideways.LevelFor(0.3f)), 0.3f, 0.005f);
  EXPECT_EQ(LiquidProfile::Of(Sprite(*Texture::Solid(8, 8, Color::Clear()), Rect{0, 0, 8, 8})), nullptr);
}

}  // namespace
}  // namespace engine
