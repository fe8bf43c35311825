// Sprites, textures and materials loaded by path, per-renderer materials, and the render
// components built from templates.
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/render/collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

using AssetsTest = RenderFixture;

TEST_F(AssetsTest, SvgSpriteKeepsItsWorldSizeAtAnyRasterScale) {
  // 40 x 20 at 20 pixels a unit, rasterised twice as large (times the display scale), pivot at the
  // bottom-left.
  for (const float display : {1.f, 0.5f}) {
    SetSvgDisplayScale(display);
    std::shared_ptr<Sprite> sprite = LoadSpriteAsset("Tests/two_tone");
    // Put back before the first assertion that can leave the test, so a failed load cannot pass
    // the changed scale on to other tests.
    SetSvgDisplayScale(1);
    ASSERT_TRUE(sprite);
    // At display scale 1 the 40 x 20 picture becomes 80 x 40 pixels at 40 a unit, at 0.5 it
    // becomes 40 x 20 at 20 a unit. Both divide to 2 x 1 units.
    EXPECT_EQ(sprite->texture()->width(), 80 * display);
    EXPECT_EQ(sprite->texture()->height(), 40 * display);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 40 * display);
    EXPECT_FLOAT_EQ(sprite->size().x, 2);
    EXPECT_FLOAT_EQ(sprite->size().y, 1);
    EXPECT_EQ(LoadSpriteAsset("Tests/two_tone"), sprite);  // cached
    // With the pivot at the bottom-left, the sprite covers x from -1 to 1 and y from 0 to 1. The
    // probes hit the middle of each half and a point just below it.
    SpriteRenderer* drawn = AddSprite(sprite, {-1, 0, 0});
    loop.RunFrame();
    EXPECT_TRUE(Near(PixelAtWorld({-0.5f, 0.5f}), kRed)) << display;
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, 0.5f}), kBlue)) << display;
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, -0.1f}), kBackground)) << display;
    // The drawn object and the local reference both go before the unloading, so that the next
    // round rasterises at its own scale and isn't answered from the cache.
    GameObject::Destroy(drawn->gameObject());
    loop.RunFrame();
    sprite.reset();
    UnloadUnusedPictures();
  }
}

TEST_F(AssetsTest, PngTextureAndMissingFiles) {
  std::shared_ptr<Texture> texture = LoadTextureAsset("Tests/four_dots");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->GetPixel(1, 0), kGreen);
  EXPECT_EQ(texture->GetPixel(3, 1), Color::Clear());
  // The picture is 4 wide, so x = 4 lies outside it. That reads as clear, just like the
  // transparent pixel inside it on the line before.
  EXPECT_EQ(texture->GetPixel(4, 0), Color::Clear());
  std::shared_ptr<Sprite> sprite = LoadSpriteAsset("Tests/four_dots");
  ASSERT_TRUE(sprite);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
  EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f));
  // An absent file, a path that climbs out with "..", and an empty path all give null, from each
  // of the three loaders.
  for (const char* missing : {"Tests/nothing", "../etc/passwd", ""}) {
    EXPECT_EQ(LoadSpriteAsset(missing), nullptr) << missing;
    EXPECT_EQ(LoadTextureAsset(missing), nullptr) << missing;
    EXPECT_EQ(Material::Load(missing), nullptr) << missing;
  }
}

TEST_F(AssetsTest, MaterialFilesAndProperties) {
  std::shared_ptr<Material> tint = Material::Load("Tests/Materials/tint");
  ASSERT_TRUE(tint);
  EXPECT_EQ(tint->shader(), shaders::kSprite);
  EXPECT_TRUE(Near(tint->color(), Color(1, 0, 0, 0.5f), 0.01f));
  EXPECT_FLOAT_EQ(tint->GetFloat("_Glow"), 2.5f);
  EXPECT_EQ(tint->mainTexture(), LoadTextureAsset("Tests/four_dots"));
  EXPECT_EQ(Material::Load("Tests/Materials/tint"), tint);  // shared by everyone who loads it

  Material liquid(shaders::kLiquid);
  for (const char* declared : {"_Color1", "_Color4", "_Fill0", "_Fill4", "_FillAmount", "_Sarm"}) {
    EXPECT_TRUE(liquid.HasProperty(declared)) << declared;
  }
  // A declared property has its shader's default before anyone sets it. An undeclared one reads as
  // 0 or clear, and becomes known only when it is set.
  EXPECT_FLOAT_EQ(liquid.GetFloat("_Fill2"), 0.5f);
  EXPECT_FALSE(liquid.HasProperty("_Other"));
  EXPECT_FLOAT_EQ(liquid.GetFloat("_Other"), 0);
  EXPECT_EQ(liquid.GetColor("_Other"), Color::Clear());
  liquid.SetFloat("_Other", 3);
  EXPECT_TRUE(liquid.HasProperty("_Other"));
  liquid.SetFloat("_FillAmount", 0.7f);
  liquid.SetShader(shaders::kSprite);  // set values stay
  EXPECT_FLOAT_EQ(liquid.GetFloat("_FillAmount"), 0.7f);

  // In order: not an object, a shader that is no text, a float that is no number, floats as a
  // list, a colour with letters that are no hex digits, and a texture that cannot be loaded. Each
  // makes the whole material fail.
  const char* bad[] = {R"([1])",
                       R"({"shader": 3})",
                       R"({"floats": {"_A": "x"}})",
                       R"({"floats": [1]})",
                       R"({"colors": {"_C": "#zz0000"}})",
                       R"({"texture": "Tests/nothing"})"};
  for (const char* text : bad) EXPECT_FALSE(Material::FromJson(Json::parse(text)).Ok()) << text;
}

TEST_F(AssetsTest, EachRendererEditsItsOwnCopyOfASharedMaterial) {
  std::shared_ptr<Material> shared = Material::Load("Tests/Materials/liquid_two");
  ASSERT_TRUE(shared);
  SpriteRenderer* a = AddSprite(nullptr, {0, 0, 0});
  SpriteRenderer* b = AddSprite(nullptr, {0, 0, 0});
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first call of material() gives the renderer its own copy, and the edit goes there. b then
  // copies the shared one, which still has 0.5.
  a->material()->SetFloat("_FillAmount", 0.1f);
  EXPECT_EQ(a->material(), a->material());  // copied once
  EXPECT_FLOAT_EQ(b->material()->GetFloat("_FillAmount"), 0.5f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_FillAmount"), 0.5f);
  // After copying, sharedMaterial() no longer returns the common material either.
  EXPECT_NE(a->sharedMaterial(), shared);

  auto own = Material::Create(shaders::kGrey);
  b->SetMaterial(own);
  EXPECT_EQ(b->material(), own.get());  // given as its own: used as it is
}

TEST_F(AssetsTest, TemplatesBuildRenderComponents) {
  auto templ = Template::Parse(R"({"name": "Bottle", "components": [
      {"type": "BoxCollider2D", "size": [1.6, 4.4], "offset": [0, 0.2]},
      {"type": "CircleCollider2D", "radius": 2, "enabled": false}],
    "children": [
      {"name": "Liquid", "components": [{"type": "SpriteRenderer", "sprite": {"asset": "Tests/two_tone"},
        "material": {"asset": "Tests/Materials/liquid_two"}, "sortingOrder": 3, "color": "#ff000080",
        "flipX": true}]},
      {"name": "Stream", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, -2, 0]],
        "startWidth": 0.2, "endWidth": 0.1, "startColor": [0, 1, 0], "useWorldSpace": false, "enabled": false}]},
      {"name": "Effect_ribbon", "components": [{"type": "ParticleSystem", "burstCount": 7, "gravity": 9,
        "sprite": {"asset": "Tests/four_dots"}, "playOnAwake": true}]},
      {"name": "View", "components": [{"type": "Camera", "orthographicSize": 9.85, "backgroundColor": "#102030"}]}]})",
                                "test");
  ASSERT_TRUE(templ.Ok()) << templ.ErrorText();
  // Parsing yields a description that can be built from; the objects and the assets they name come
  // into being here, so both steps have their own error to check.
  auto built = Instantiate(**templ);
  ASSERT_TRUE(built.Ok()) << built.ErrorText();
  GameObject* bottle = *built;
  EXPECT_EQ(bottle->GetComponent<BoxCollider2D>()->size, glm::vec2(1.6f, 4.4f));
  EXPECT_EQ(bottle->GetComponent<BoxCollider2D>()->offset, glm::vec2(0, 0.2f));
  EXPECT_FALSE(bottle->GetComponent<CircleCollider2D>()->enabled());
  auto* liquid = bottle->transform()->Find("Liquid")->gameObject()->GetComponent<SpriteRenderer>();
  EXPECT_EQ(liquid->sortingOrder, 3);
  EXPECT_TRUE(liquid->flipX);
  // Equal pointers: the template takes its sprite from the same cache as a direct load.
  EXPECT_EQ(liquid->sprite, LoadSpriteAsset("Tests/two_tone"));
  EXPECT_EQ(liquid->sharedMaterial()->shader(), shaders::kLiquid);
  auto* stream = bottle->transform()->Find("Stream")->gameObject()->GetComponent<LineRenderer>();
  EXPECT_EQ(stream->positionCount(), 2);
  EXPECT_FALSE(stream->enabled());
  EXPECT_FALSE(stream->useWorldSpace);
  EXPECT_FLOAT_EQ(stream->endWidth, 0.1f);
  auto* ribbon = bottle->transform()->Find("Effect_ribbon")->gameObject()->GetComponent<ParticleSystem>();
  EXPECT_EQ(ribbon->burstCount, 7);
  loop.RunFrame();
  // One frame is enough for playOnAwake to emit the burst, and none of the seven particles has
  // expired by then.
  EXPECT_EQ(ribbon->particleCount(), 7);  // played when it started
  auto* view = bottle->transform()->Find("View")->gameObject()->GetComponent<Camera>();
  EXPECT_FLOAT_EQ(view->orthographicSize, 9.85f);

  auto wrong = Template::Parse(R"({"components": [{"type": "SpriteRenderer", "sprite": {"asset": "Tests/nothing"}}]})", "t");
  // A missing asset doesn't disturb parsing, which never looks for it; only instantiating fails.
  ASSERT_TRUE(wrong.Ok());
  EXPECT_FALSE(Instantiate(**wrong).Ok());
}

TEST(TextureVariants, ScaledTintedAndGreyCopies) {
  auto texture = *Texture::Solid(40, 20, Color(1, 0.5f, 0, 1));
  EXPECT_TRUE(texture->opaque());
  EXPECT_EQ(texture->Scaled(20, 10), nullptr);  // made on the second request in a row
  const std::shared_ptr<Texture> half = texture->Scaled(20, 10);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width(), 20);
  EXPECT_EQ(texture->Scaled(20, 10), half);  // kept
  EXPECT_EQ(texture->Scaled(10, 5), nullptr);
  EXPECT_EQ(texture->Scaled(20, 10), half);  // a size asked for once does not replace it
  // The first of two requests with no other size between them, so its result is ignored; the
  // second must deliver. The single request for 10 x 5 further up was followed by one for 20 x 10.
  texture->Scaled(10, 5);
  const std::shared_ptr<Texture> tenth = texture->Scaled(10, 5);
  ASSERT_TRUE(tenth);
  EXPECT_TRUE(Near(tenth->GetPixel(3, 3), Color(1, 0.5f, 0, 1)));
  EXPECT_EQ(texture->Scaled(0, 5), nullptr);

  const SDL_Color magenta{255, 0, 255, 128};
  EXPECT_EQ(texture->Tinted(magenta), nullptr);  // made when asked for again
  // Another tint comes between the two requests for magenta, and the second still gets its copy.
  // Unlike sizes, tints need not be asked for twice in a row.
  texture->Tinted({1, 2, 3, 255});
  const std::shared_ptr<Texture> tinted = texture->Tinted(magenta);
  ASSERT_TRUE(tinted);
  // Channels multiply: (1, 0.5, 0, 1) times (1, 0, 1, 128/255) gives (1, 0, 0, 0.5). The alpha
  // below 1 also ends the opacity.
  EXPECT_TRUE(Near(tinted->GetPixel(0, 0), Color(1, 0, 0, 0.5f)));
  EXPECT_FALSE(tinted->opaque());
  EXPECT_EQ(texture->Tinted(magenta), tinted);
  // Each colour is asked for twice because the first request makes nothing. That gives kTintsKept
  // newer copies, which fill every place.
  for (Uint8 i = 0; i < Texture::kTintsKept; ++i) {
    texture->Tinted({i, i, i, 255});
    texture->Tinted({i, i, i, 255});
  }
  // The test still holds the old copy, so a newly made one could not reuse its address and pass
  // for it.
  EXPECT_NE(texture->Tinted(magenta), tinted);  // pushed out by newer tints

  const Color grey = texture->Grey()->GetPixel(5, 5);
  // Weighted brightness: 0.3 for red, 0.59 for green at half strength, and nothing from blue,
  // which is 0 here. The sum is 0.595.
  EXPECT_NEAR(grey.r, 0.3f + 0.59f * 0.5f, 0.01f);
  EXPECT_EQ(grey.r, grey.b);
}

TEST(LineRendererPoints, CountAndIndicesAreSafe) {
  LineRenderer line;
  line.SetPositionCount(3);
  line.SetPosition(1, {1, 2, 3});
  // Index 5 is past the three points and must do no harm. Reading at -1 gives the zero vector, and
  // a count of -4 is taken as 0.
  line.SetPosition(5, {9, 9, 9});
  EXPECT_EQ(line.GetPosition(1), glm::vec3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(-1), glm::vec3(0));
  line.SetPositionCount(-4);
  EXPECT_EQ(line.positionCount(), 0);
}

}  // namespace
}  // namespace engine
