// Circle images (discs, rings, shares of a turn), rounded corners and custom sprite materials:
// their meshes, materials and pixels, and their fields in templates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/circle_image.h"
#include "framework/widgets/custom_sprite_material.h"
#include "framework/widgets/outline_and_shadow.h"
#include "framework/widgets/text_spacing.h"
#include "framework/widgets/ui_round_rect.h"
#include "tests/framework/widgets/mesh_widgets_fixture.h"

namespace mesh_widgets_testing {
namespace {

using engine::Color;
using engine::Material;
using engine::Sprite;
using engine::Texture;

// Checks widgets that change the shape or the material of an image: CircleImage builds its own
// mesh, while UIRoundRect and CustomSpriteMaterial give an Image a private material that is told
// which part of the texture its sprite covers. Tests set fields or sprites, run a frame and then
// read vertex counts, material values or pixels of the 200 x 200 canvas, whose centre is pixel
// (100, 100). Changing a CircleImage field after a frame is followed by SetVerticesDirty() so that
// the mesh is built again. Solid makes the textures and returns null when creation fails.
std::shared_ptr<Texture> Solid(int w, int h, Color c) {
  auto made = Texture::Solid(w, h, c);
  return made ? *made : nullptr;
}

// Gives its tests a circle with a radius of 50 around the canvas centre, so distances from pixel
// (100, 100) decide what is inside.
class CircleImageTest : public MeshWidgetsTest {
 protected:
  /// A red circle image of 100 x 100 in the middle of the screen (pixels 50..150).
  CircleImage* MakeCircle() {
    engine::RectTransform* rt = MakeRect(canvas->transform(), "Circle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    auto* circle = rt->gameObject()->AddComponent<CircleImage>();
    circle->SetColor(kRed);
    return circle;
  }
};

struct CircleCase {
  const char* name;
  bool fill;
  float fillPercent;
  int segments;
  // Triangles are counted whole; the mesh holds three indices for each.
  size_t vertices, triangles;
};

class CircleGeometryTest : public CircleImageTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleGeometryTest, BuildsTheRimPointsAndTrianglesOfItsShare) {
  const CircleCase& c = GetParam();
  CircleImage* circle = MakeCircle();
  // The fields are written before the first frame, so the first mesh is already built from them
  // and needs no dirty mark.
  circle->fill = c.fill;
  circle->fillPercent = c.fillPercent;
  circle->segements = c.segments;
  engine.RunFrame();
  EXPECT_EQ(circle->mesh().vertices.size(), c.vertices);
  EXPECT_EQ(circle->mesh().indices.size(), c.triangles * 3);
}

// Rim points are fillPercent times the segments, rounded down: 0.5 of 40 gives 20, and 0.01 of 40
// gives none, so not even the centre is added. A disc has the centre plus its rim points, 1 + 20 =
// 21, and joins neighbours with 19 triangles; only a whole turn adds the closing one. A ring has
// two vertices per rim point and two triangles per step: 40 and 80 when whole, 20 pairs and 19
// steps, so 38 triangles, when half.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CircleGeometryTest,
    ::testing::Values(CircleCase{"half_disc_has_no_closing_triangle", true, 0.5f, 40, 21, 19},
                      CircleCase{"whole_disc_closes", true, 1, 40, 41, 40},
                      CircleCase{"whole_ring_closes", false, 1, 40, 80, 80},
                      CircleCase{"half_ring", false, 0.5f, 40, 40, 38},
                      CircleCase{"no_rim_point_draws_nothing", true, 0.01f, 40, 0, 0},
                      CircleCase{"no_segments_count_as_one", true, 1, 0, 2, 1}),
    [](const ::testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });

TEST_F(CircleImageTest, RimRunsCounterClockwiseFromTheXAxisAndMapsTheSpriteOntoTheRect) {
  CircleImage* circle = MakeCircle();
  engine.RunFrame();
  // A reference into the circle's mesh, so after the second frame the same name reads the rebuilt
  // vertices.
  const auto& v = circle->mesh().vertices;
  ASSERT_EQ(v.size(), 41u);
  EXPECT_EQ(glm::vec2(v[0].position), glm::vec2(0, 0)) << "the centre";
  EXPECT_NEAR(v[1].position.x, 50, 1e-4);
  // Vertex 0 is the centre, so v[11] is rim point 10 of 40, which is 90 degrees.
  EXPECT_NEAR(v[11].position.y, 50, 1e-4) << "a quarter turn later, at the top";
  for (const auto& vertex : v) EXPECT_EQ(vertex.uv0, glm::vec2(0)) << "no sprite, no texture coordinates";

  // A sprite on the right half of its texture: u runs 0.5..1 across the rect, v 0..1.
  auto texture = Solid(40, 20, Color(1, 1, 1, 1));
  circle->SetSprite(std::make_shared<Sprite>(texture, engine::Rect{20, 0, 20, 20}));
  engine.RunFrame();
  // The centre lies halfway through the sprite's share of the texture: u is 0.5 + 0.25 and v is
  // 0.5. The rim points at the far right and at the top reach 1.
  EXPECT_EQ(v[0].uv0, glm::vec2(0.75f, 0.5f));
  EXPECT_NEAR(v[1].uv0.x, 1, 1e-5);
  EXPECT_NEAR(v[11].uv0.y, 1, 1e-5);
}

TEST_F(CircleImageTest, DiscsRingsAndHalvesOnScreen) {
  CircleImage* circle = MakeCircle();
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 100), kRed));
  EXPECT_TRUE(Near(Pixel(146, 100), kRed)) << "inside the rim";
  EXPECT_TRUE(Near(Pixel(100, 54), kRed));
  // 38 pixels along both axes is about 54 from the centre, beyond the radius of 50 but still
  // inside the rect.
  EXPECT_TRUE(Near(Pixel(138, 138), kBlack)) << "the rect's corner is outside the circle";
  EXPECT_TRUE(Near(Pixel(62, 62), kBlack));

  circle->fill = false;
  // A thickness of 10 leaves a band from 40 to 50: the pixel 30 from the centre is open and the
  // one 45 away is lit.
  circle->thickness = 10;
  circle->SetVerticesDirty();
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 100), kBlack)) << "a ring is open in the middle";
  EXPECT_TRUE(Near(Pixel(130, 100), kBlack));
  EXPECT_TRUE(Near(Pixel(145, 100), kRed));
  EXPECT_TRUE(Near(Pixel(100, 55), kRed));

  circle->fill = true;
  circle->fillPercent = 0.5f;
  circle->SetVerticesDirty();
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 130), kRed)) << "the upper half";
  EXPECT_TRUE(Near(Pixel(100, 70), kBlack));

  circle->clip = false;
  circle->SetVerticesDirty();
  engine.RunFrame();
  // About 64 from the centre, so this pixel is red only if the whole rect is drawn. The half share
  // set above no longer matters either.
  EXPECT_TRUE(Near(Pixel(145, 145), kRed)) << "unclipped, the plain image";
}

TEST_F(MeshWidgetsTest, RoundRectGivesTheImageARoundCornerMaterialForItsSprite) {
  engine::Image* image = MakeImage(canvas->transform(), "Card", {0, 0}, {100, 100});  // pixels 50..150
  auto shared = Material::Create();
  // The material is set before the component is added, because adding it is what swaps in the
  // image's own one.
  image->SetMaterial(shared);
  auto* round = image->gameObject()->AddComponent<UIRoundRect>();
  ASSERT_EQ(round->image(), image);
  ASSERT_NE(image->material(), shared) << "a material of its own";
  EXPECT_EQ(image->material()->shader(), "UI/RoundRect");
  // Set before SetSprite, since both the radius and the scope are read from the material right
  // after that call, with no frame in between.
  round->radius = 0.25f;
  // The sprite is the left half of a white and blue texture, drawn pixel for pixel.
  auto texture = Solid(200, 100, Color(0, 0, 1, 1));
  // This is the texture's own surface, so filling the left half changes what the sprite shows.
  SDL_Surface* s = texture->surface();
  const SDL_Rect half{0, 0, 100, 100};
  SDL_FillRect(s, &half, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  round->SetSprite(std::make_shared<Sprite>(texture, engine::Rect{0, 0, 100, 100}));
  // The scope holds the least u and v, then the greatest: 100 of 200 pixels across is 0.5, and the
  // full height is 1.
  EXPECT_EQ(image->material()->GetColor("_uvScope"), Color(0, 0, 0.5f, 1));
  EXPECT_EQ(image->material()->GetFloat("_RADIUSBUCE"), 0.25f);
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 100), Color(1, 1, 1, 1)));
  EXPECT_TRUE(Near(Pixel(100, 52), Color(1, 1, 1, 1)));
  // Each point is 2 or 3 pixels in from two sides, close enough to the corner to be rounded away,
  // while the middle of the lower edge above stays white.
  for (glm::ivec2 corner : {glm::ivec2{52, 52}, {52, 147}, {147, 52}, {147, 147}}) {
    EXPECT_TRUE(Near(Pixel(corner.x, corner.y), kBlack)) << "corner " << corner.x << "," << corner.y << " is transparent";
  }
  EXPECT_EQ(shared->shader(), "Sprites/Default") << "the shared material is untouched";
}

TEST_F(MeshWidgetsTest, CustomSpriteMaterialGivesTheImageACopyThatLearnsTheSpriteRect) {
  engine::Image* image = MakeImage(canvas->transform(), "Icon", {0, 0}, {40, 40});
  auto shared = Material::Create(engine::shaders::kRoundRect);
  image->SetMaterial(shared);
  // The rect starts away from zero so that far edges and sizes cannot be confused: (10 + 30) / 40
  // is 1 where the width alone would give 0.75.
  image->SetSprite(std::make_shared<Sprite>(Solid(40, 40, kRed), engine::Rect{10, 20, 30, 20}));
  auto* custom = image->gameObject()->AddComponent<CustomSpriteMaterial>();
  ASSERT_TRUE(custom->material);
  EXPECT_EQ(image->material(), custom->material);
  EXPECT_NE(custom->material, shared);
  EXPECT_EQ(custom->material->shader(), shared->shader());
  // Writes the sprite's place into the copy: 10 / 40 = 0.25 and 20 / 40 = 0.5 for the near edges,
  // 1 and 1 for the far ones.
  custom->UpdateMaterial();
  EXPECT_EQ(custom->material->GetColor("_uvScope"), Color(0.25f, 0.5f, 1, 1));
  EXPECT_EQ(shared->GetColor("_uvScope"), Color(0, 0, 1, 1)) << "the shared material keeps its scope";

  engine::Image* plain = MakeImage(canvas->transform(), "Plain", {0, 0}, {40, 40});
  auto* fresh = plain->gameObject()->AddComponent<CustomSpriteMaterial>();
  ASSERT_TRUE(fresh->material) << "an image on the default material gets a default material of its own";
  EXPECT_EQ(fresh->material->shader(), "Sprites/Default");
}

TEST_F(MeshWidgetsTest, TemplatesAttachTheEffectsAndShapesWithTheirFields) {
  // The effects are listed after the Text or Image they work on, within the same object.
  auto templ = engine::Template::Parse(R"({"name": "Card", "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "Hi"},
        {"type": "OutlineAndShadow", "outlineColor": "#ff0000", "outlineDistance": [2, 2],
         "shadowColor": "#0000ff80", "shadowDistance": [1, -3], "useGraphicAlpha": false},
        {"type": "TextSpacing", "_textSpacing": 4}]},
      {"name": "Avatar", "components": [{"type": "CircleImage", "color": "#00ff00", "fillPercent": 0.75,
        "fill": false, "thickness": 8, "segements": 24, "clip": true}]},
      {"name": "Photo", "components": [{"type": "Image"}, {"type": "UIRoundRect", "radius": 0.3}]}]})",
                                       "card");
  ASSERT_TRUE(templ.Ok()) << templ.ErrorText();
  auto made = engine::Instantiate(**templ, canvas->transform());
  ASSERT_TRUE(made.Ok()) << made.ErrorText();
  engine::Transform* root = (*made)->transform();
  auto* outline = root->Find("Title")->gameObject()->GetComponent<OutlineAndShadow>();
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->outlineColor, kRed);
  EXPECT_EQ(outline->outlineDistance, glm::vec2(2, 2));
  EXPECT_EQ(outline->shadowDistance, glm::vec2(1, -3));
  EXPECT_FALSE(outline->useGraphicAlpha());
  EXPECT_EQ(root->Find("Title")->gameObject()->GetComponent<TextSpacing>()->_textSpacing, 4);
  auto* circle = root->Find("Avatar")->gameObject()->GetComponent<CircleImage>();
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->color(), Color(0, 1, 0, 1)) << "the image's own fields come with it";
  EXPECT_EQ(circle->fillPercent, 0.75f);
  EXPECT_FALSE(circle->fill);
  EXPECT_EQ(circle->thickness, 8);
  EXPECT_EQ(circle->segements, 24);
  engine::Image* photo = root->Find("Photo")->gameObject()->GetComponent<engine::Image>();
  engine.RunFrame();
  ASSERT_TRUE(photo->material()) << "enabling the round rect gives the image its material";
  // The radius from the template reaches the material without a call to SetSprite.
  EXPECT_EQ(photo->material()->GetFloat("_RADIUSBUCE"), 0.3f);
}

}  // namespace
}  // namespace mesh_widgets_testing
