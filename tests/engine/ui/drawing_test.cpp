// What canvases draw, read back from headless frames: filled images at a fill amount, slicing,
// masks, canvas-group alpha, the grey material, text, and drawing order; plus the geometry of
// radial fills and the mesh-effect hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/drawing_fixture.h"

namespace engine::testing {
namespace {

// Builds small UI scenes on a 200 x 200 headless screen, runs a frame so that meshes are built and
// drawn, then compares single pixels with expected colours. A rect centred at (x, y) on the canvas
// is centred on pixel (100 + x, 100 + y), which is how the sampled points are chosen. Property
// changes are followed by another RunFrame before Pixel or mesh() is read. FillCase supplies the
// rows of the parameterised fill test, while the fill geometry and VertexHelper tests work on
// plain data and need no screen.
struct FillCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  Image::FillMethod method;
  // The meaning depends on the method: 0 is the left edge for Horizontal, the bottom for Radial360
  // and Radial180, and the lower-left corner for Radial90.
  int origin;
  bool clockwise;
  // Several points lie 2 pixels from the expected boundary: for a half fill ending at x = 100,
  // pixel 98 must be filled and 102 empty, so a small error in the amount is caught.
  std::vector<glm::ivec2> filled, empty;  // screen pixels, y up
};

class FilledImageTest : public DrawingTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImageTest, HalfFilledCoversHalfTheRect) {
  const FillCase& c = GetParam();
  Image* image = MakeImage(canvas->transform(), "Bar", {0, 0}, {160, 160});  // pixels 20..180
  image->SetColor(kRed);
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(0.5f);
  engine.RunFrame();
  for (glm::ivec2 p : c.filled) EXPECT_TRUE(Near(Pixel(p.x, p.y), kRed)) << "filled at " << p.x << "," << p.y;
  for (glm::ivec2 p : c.empty) EXPECT_TRUE(Near(Pixel(p.x, p.y), kBlack)) << "empty at " << p.x << "," << p.y;
}

// The radial rows follow from the start direction. Clockwise from the bottom goes through the left
// side first, so half of a Radial360 is the left half. Radial180 turns about the middle of the
// bottom edge and also fills the left half. Radial90 turns about the lower-left corner, starting
// at the left edge, so half of it is the triangle above the diagonal: (60, 100) is filled and
// (100, 60) is not.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImageTest,
    ::testing::Values(
        FillCase{"horizontal_from_left", Image::FillMethod::Horizontal, 0, true, {{22, 100}, {98, 30}}, {{102, 100}, {178, 170}}},
        FillCase{"horizontal_from_right", Image::FillMethod::Horizontal, 1, true, {{102, 100}, {178, 30}}, {{22, 100}, {98, 170}}},
        FillCase{"vertical_from_top", Image::FillMethod::Vertical, 1, true, {{100, 178}, {30, 102}}, {{100, 98}, {170, 22}}},
        FillCase{"radial360_from_bottom_clockwise", Image::FillMethod::Radial360, 0, true, {{40, 100}, {90, 30}}, {{160, 100}, {110, 170}}},
        FillCase{"radial360_from_bottom_counter", Image::FillMethod::Radial360, 0, false, {{160, 100}, {110, 30}}, {{40, 100}, {90, 170}}},
        FillCase{"radial180_from_bottom", Image::FillMethod::Radial180, 0, true, {{30, 40}, {90, 170}}, {{170, 40}, {110, 170}}},
        FillCase{"radial90_from_bottom_left", Image::FillMethod::Radial90, 0, true, {{30, 170}, {60, 100}}, {{170, 30}, {100, 60}}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(ImageFillGeometry, RadialWedgesCoverTheFilledShareOfTheArea) {
  const Rect r{-50, -50, 100, 100};
  // Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
  // The absolute value is taken after summing over the polygons, so they must share one winding or
  // their areas would cancel.
  auto area = [](const std::vector<Polygon2>& polys) {
    float total = 0;
    for (const Polygon2& p : polys) {
      for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        total += a.x * b.y - b.x * a.y;
      }
    }
    return std::abs(total) / 2;
  };
  for (auto method : {Image::FillMethod::Radial360, Image::FillMethod::Radial180, Image::FillMethod::Radial90}) {
    EXPECT_NEAR(area(FilledPolygons(r, method, 0, 1, true)), 10000, 0.5f);
    EXPECT_NEAR(area(FilledPolygons(r, method, 0, 0.25f, true)) + area(FilledPolygons(r, method, 0, 0.75f, false)), 10000, 1.f)
        << "a quarter one way and three quarters the other way tile the rect only for the 360 fill";
    // A fill of nothing gives no polygons at all, rather than polygons without area.
    EXPECT_TRUE(FilledPolygons(r, method, 0, 0, true).empty());
  }
}

TEST_F(DrawingTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  // A 30 x 30 texture: a 10-pixel red frame around a black centre.
  auto texture = Texture::Solid(30, 30, kRed);
  // ASSERT rather than EXPECT, because the next line dereferences the result.
  ASSERT_TRUE(texture.Ok());
  SDL_Surface* s = (*texture)->surface();
  const SDL_Rect centre{10, 10, 10, 10};
  // Blue can be told apart from both the red frame and the black of an undrawn pixel.
  SDL_FillRect(s, &centre, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  auto sprite = std::make_shared<Sprite>(*texture, Rect{0, 0, 30, 30}, glm::vec2(0.5f), 100.f, glm::vec4(10, 10, 10, 10));
  Image* image = MakeImage(canvas->transform(), "Panel", {0, 0}, {160, 100});  // x 20..180, y 50..150
  image->SetSprite(sprite);
  image->SetType(Image::Type::Sliced);
  engine.RunFrame();
  // The border keeps its 10 pixels, so it covers x from 20 to 30. Scaling the whole sprite from 30
  // to 160 would make it about 53 wide, and the next check at x = 35 would then find red.
  EXPECT_TRUE(Near(Pixel(25, 100), kRed)) << "left border, 10 wide";
  EXPECT_TRUE(Near(Pixel(35, 100), Color(0, 0, 1, 1))) << "centre stretched";
  // This is in the upper-right corner piece, which covers x 170..180 and y 140..150.
  EXPECT_TRUE(Near(Pixel(175, 145), kRed));
  EXPECT_TRUE(Near(Pixel(100, 100), Color(0, 0, 1, 1)));
  // Left and right borders of 10 each; the middle adds nothing because it can shrink away.
  EXPECT_FLOAT_EQ(image->preferredWidth(), 20) << "a sliced image asks for its borders";
}

TEST_F(DrawingTest, RawImagesShowTheirUvRectAndImagesCanKeepTheSpriteAspect) {
  // A 20 x 10 texture: red on the left, blue on the right.
  auto texture = Texture::Solid(20, 10, kRed);
  ASSERT_TRUE(texture.Ok());
  SDL_Surface* s = (*texture)->surface();
  const SDL_Rect right{10, 0, 10, 10};
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  RawImage* raw = MakeRect(canvas->transform(), "Raw", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {100, 50}})
                      ->gameObject()->AddComponent<RawImage>();
  raw->SetTexture(*texture);
  // Texture coordinates run from 0 to 1, so this starts at the middle and is half the texture
  // wide.
  raw->SetUvRect({0.5f, 0, 0.5f, 1});  // the right half only
  Image* image = MakeImage(canvas->transform(), "Picture", {0, -50}, {100, 100});
  image->SetSprite(std::make_shared<Sprite>(*texture, Rect{0, 0, 20, 10}, glm::vec2(0.5f), 100.f));
  image->SetPreserveAspect(true);
  engine.RunFrame();
  // The raw image covers x 50..150. Blue near both ends shows that the red half is left out; with
  // the full texture, x = 60 would be red.
  EXPECT_TRUE(Near(Pixel(60, 150), Color(0, 0, 1, 1)));
  EXPECT_TRUE(Near(Pixel(140, 150), Color(0, 0, 1, 1)));
  // Kept at 2 : 1 inside the 100 x 100 rect: 100 x 50, centred.
  const Rect bounds = RectFromMinMax(glm::vec2(image->mesh().vertices[0].position), glm::vec2(image->mesh().vertices[2].position));
  EXPECT_FLOAT_EQ(bounds.width, 100);
  EXPECT_FLOAT_EQ(bounds.height, 50);
  // Mesh positions are relative to the image's centre, so a height of 50 runs from -25 to 25.
  EXPECT_FLOAT_EQ(bounds.y, -25);
  EXPECT_TRUE(Near(Pixel(70, 50), kRed));
  EXPECT_TRUE(Near(Pixel(130, 50), Color(0, 0, 1, 1)));
  // The rect itself covers y 0..100, but the fitted picture only 25..75, so y = 20 is inside the
  // rect and still empty.
  EXPECT_TRUE(Near(Pixel(100, 20), kBlack)) << "outside the kept aspect";
}

TEST_F(DrawingTest, MasksClipTheirChildrenAndRefuseRaycastsOutside) {
  RectTransform* window = MakeRect(canvas->transform(), "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
  window->gameObject()->AddComponent<RectMask2D>();
  // The child covers x 10..190 and y 80..120, while the window covers 50..150 both ways. The point
  // (165, 100) is therefore on the child but outside the window.
  Image* inside = MakeImage(window, "Wide", {0, 0}, {180, 40});
  inside->SetColor(kRed);
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 100), kRed));
  EXPECT_TRUE(Near(Pixel(165, 100), kBlack)) << "clipped outside the mask";
  // The raycast follows the same clipping as the drawing, so a part that is cut away cannot be hit
  // either.
  EXPECT_TRUE(inside->Raycast({120, 100}, nullptr));
  EXPECT_FALSE(inside->Raycast({165, 100}, nullptr));

  // With the first mask off, the clipping checked below must come from the Mask component.
  window->GetComponent<RectMask2D>()->SetEnabled(false);
  Image* frame = window->gameObject()->AddComponent<Image>();
  frame->SetColor(Color(0, 1, 0, 1));
  Mask* mask = window->gameObject()->AddComponent<Mask>();
  mask->showMaskGraphic = false;
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(165, 100), kBlack)) << "a mask clips to its rect too";
  // This point is inside the window but above the child's strip, so only the mask's own image
  // could colour it.
  EXPECT_TRUE(Near(Pixel(100, 140), kBlack)) << "the mask's own graphic is hidden";
  mask->showMaskGraphic = true;
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 140), Color(0, 1, 0, 1)));
}

TEST_F(DrawingTest, GroupAlphaGreyMaterialAndHierarchyOrder) {
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  Image* under = MakeImage(panel, "Under", {-40, 0}, {100, 100});
  under->SetColor(kRed);
  Image* over = MakeImage(panel, "Over", {40, 0}, {100, 100});
  over->SetColor(Color(0, 0, 1, 1));
  engine.RunFrame();
  // Under covers x 10..110 and Over 90..190, so x = 100 lies in the overlap and shows whichever is
  // drawn last.
  EXPECT_TRUE(Near(Pixel(100, 100), Color(0, 0, 1, 1))) << "later siblings draw on top";
  over->transform()->SetAsFirstSibling();
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 100), kRed));

  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  engine.RunFrame();
  // Only Under reaches x = 30. Its full red at half alpha over black gives 0.5.
  EXPECT_TRUE(Near(Pixel(30, 100), Color(0.5f, 0, 0, 1)));
  under->SetMaterial(Material::Grey());
  engine.RunFrame();
  const Color grey = Pixel(30, 100);
  EXPECT_NEAR(grey.r, grey.g, 0.02f);
  // Equal channels would also hold for black, so this makes sure the image is still drawn. The
  // group's alpha of 0.5 still applies here.
  EXPECT_GT(grey.r, 0.05f);
}

/// A w x h texture of vertical stripes: each stripe's width in pixels and its colour, left to right.
std::shared_ptr<Texture> Stripes(int w, int h, std::initializer_list<std::pair<int, SDL_Color>> stripes) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  int x = 0;
  for (const auto& [width, c] : stripes) {
    const SDL_Rect r{x, 0, width, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    x += width;
  }
  // Stripes gives up its own hold on the surface on the next line whether or not this succeeds. A
  // failure comes back as null, which the caller has to check.
  auto texture = Texture::FromSurface(s);
  SDL_FreeSurface(s);
  return texture ? *texture : nullptr;
}

TEST_F(DrawingTest, RoundRectMaterialCutsTheCornersOfTheSpritesPartOfItsAtlas) {
  // The atlas: red, green, then blue; the sprite is its red and green half, drawn pixel for pixel.
  auto atlas = Stripes(200, 100, {{50, {255, 0, 0, 255}}, {50, {0, 255, 0, 255}}, {100, {0, 0, 255, 255}}});
  ASSERT_TRUE(atlas);
  Image* card = MakeImage(canvas->transform(), "Card", {0, 0}, {100, 100});  // pixels 50..150
  card->SetSprite(std::make_shared<Sprite>(atlas, Rect{0, 0, 100, 100}));
  auto material = Material::Create(shaders::kRoundRect);
  // The sprite is 100 of the atlas's 200 pixels wide and its full height, hence 0.5 and 1 in
  // texture coordinates.
  material->SetColor("_uvScope", Color(0, 0, 0.5f, 1));
  material->SetFloat("_RADIUSBUCE", 0.25f);  // 25 pixels
  card->SetMaterial(material);
  engine.RunFrame();
  // Each point is close to a corner and beyond the rounding: (52, 52) is about 32.5 pixels from
  // the arc's centre at (75, 75), more than the radius of 25.
  for (glm::ivec2 corner : {glm::ivec2{52, 52}, {52, 147}, {147, 52}, {147, 147}}) {
    EXPECT_TRUE(Near(Pixel(corner.x, corner.y), kBlack)) << "corner " << corner.x << "," << corner.y;
  }
  EXPECT_TRUE(Near(Pixel(75, 100), kRed));
  EXPECT_TRUE(Near(Pixel(125, 100), Color(0, 1, 0, 1))) << "the part's texture coordinates map onto the cut copy";
  EXPECT_TRUE(Near(Pixel(52, 100), kRed)) << "the sides between the corners stay";
  EXPECT_TRUE(Near(Pixel(80, 52), kRed));
  // Looks at the whole screen, because a wrong texture coordinate could show the atlas's blue half
  // anywhere in the card. Red and green have no blue, so the threshold of 0.3 leaves room for
  // blending.
  int blue = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) blue += Pixel(x, y).b > 0.3f ? 1 : 0;
  }
  EXPECT_EQ(blue, 0) << "nothing outside the scope shows";

  // Without a sprite or a scope the graphic's own colour is cut; half the side makes a disc.
  card->SetSprite(nullptr);
  card->SetColor(kRed);
  // The card already holds this material, so the new values apply at the next frame without
  // setting it again.
  material->SetColor("_uvScope", Color(0, 0, 0, 0));
  material->SetFloat("_RADIUSBUCE", 0.5f);
  engine.RunFrame();
  EXPECT_TRUE(Near(Pixel(100, 100), kRed));
  // 47 pixels from the centre, just inside the radius of 0.5 x 100 = 50.
  EXPECT_TRUE(Near(Pixel(53, 100), kRed));
  EXPECT_TRUE(Near(Pixel(100, 147), kRed));
  EXPECT_TRUE(Near(Pixel(62, 62), kBlack)) << "56 pixels from the centre of a disc of 50";
  EXPECT_TRUE(Near(Pixel(138, 138), kBlack));
}

TEST_F(DrawingTest, TextDrawsItsGlyphsInItsColourAndGlyphsAddedLaterShowToo) {
  RectTransform* rt = MakeRect(canvas->transform(), "Label", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  Text* label = rt->gameObject()->AddComponent<Text>();
  label->SetFontSize(60);
  label->SetAlignment(TextAnchor::MiddleCenter);
  // Sorts the screen's pixels into three groups: close to the given colour, close to black, which
  // is not counted, and the rest, which are blended edges or a wrong colour.
  auto count = [this](Color colour) {
    int matching = 0, other = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        const Color c = Pixel(x, y);
        if (Near(c, colour, 0.1f)) ++matching;
        else if (!Near(c, kBlack, 0.1f)) ++other;
      }
    }
    return std::pair{matching, other};
  };
  label->SetText("<color=#ff0000>HH</color>");
  engine.RunFrame();
  auto [red, other] = count(kRed);
  EXPECT_GT(red, 300) << "two H glyphs of 60 pixels";
  EXPECT_LT(other, red) << "only the anti-aliased edges are in between";
  EXPECT_TRUE(Near(Pixel(5, 5), kBlack));
  // Glyphs rasterised after the atlas was first drawn reach the screen as well.
  label->SetText("<color=#00ff00>MM</color>");
  engine.RunFrame();
  EXPECT_GT(count(kGreen).first, 300) << "two new M glyphs";
}

// A mesh effect that raises the vertices by 10, giving the test below a second effect whose result
// is easy to recognise.
class Lift : public BaseMeshEffect {
 public:
  void ModifyMesh(VertexHelper& vh) override {
    UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      // This copies the vertex into v, so the change reaches the mesh only through SetUIVertex
      // below.
      vh.PopulateUIVertex(v, i);
      v.position.y += 10;
      vh.SetUIVertex(v, i);
    }
  }
};

TEST_F(DrawingTest, MeshEffectsChangeTheBuiltMeshInOrder) {
  Image* image = MakeImage(canvas->transform(), "Image", {0, 0}, {20, 20});
  image->SetColor(Color(1, 1, 1, 0.5f));
  engine.RunFrame();
  // The starting point without effects: a quad with four shared corners.
  ASSERT_EQ(image->mesh().vertices.size(), 4u);
  Shadow* shadow = image->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectDistance({3, -4});
  shadow->SetEffectColor(Color(0, 0, 0, 1));
  image->gameObject()->AddComponent<Lift>();
  engine.RunFrame();
  const UIMesh& mesh = image->mesh();
  ASSERT_EQ(mesh.vertices.size(), 12u) << "a triangle stream: six shadow vertices, then six of the quad";
  ASSERT_EQ(mesh.indices.size(), 12u);
  // Vertices 0 and 6 are the same corner in the shadow and in the original, so their difference is
  // the effect distance. Both copies are lifted, which leaves that difference unchanged.
  const UIVertex& shadowed = mesh.vertices[0];
  const UIVertex& original = mesh.vertices[6];
  EXPECT_EQ(shadowed.position.x - original.position.x, 3);
  EXPECT_EQ(shadowed.position.y - original.position.y, -4);
  EXPECT_EQ(original.position.y, -10 + 10) << "the lift ran after the shadow";
  // 1 x 0.5 x 255 is 127.5, stored as 128.
  EXPECT_EQ(shadowed.color, Color32(0, 0, 0, 128)) << "shadow alpha times the graphic's";
  shadow->SetEnabled(false);
  engine.RunFrame();
  // The lift is still enabled but works on vertices in place, so the mesh is back to four.
  EXPECT_EQ(image->mesh().vertices.size(), 4u);
}

TEST(VertexHelperTest, StreamsQuadsAsSixVerticesAndSkipsBadTriangles) {
  VertexHelper vh;
  UIVertex quad[4];
  // x equals the vertex's index, so the stream shows which corner each entry came from.
  for (int i = 0; i < 4; ++i) quad[i].position = {static_cast<float>(i), 0, 0};
  vh.AddUIVertexQuad(quad);
  // The quad has vertices 0 to 3, so index 99 is out of range. The triangle must be dropped, or
  // the stream would hold nine entries instead of six.
  vh.AddTriangle(0, 1, 99);
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 6u);
  // The quad is split into the triangles 0, 1, 2 and 2, 3, 0, so entry 3 is corner 2 and entry 5
  // is corner 0 again.
  EXPECT_EQ(stream[3].position.x, 2);
  EXPECT_EQ(stream[5].position.x, 0);
  UIVertex untouched;
  untouched.position = {7, 7, 7};
  // Reading past the end leaves the passed vertex as it was, and writing to index -1 below does
  // nothing.
  vh.PopulateUIVertex(untouched, 12);
  EXPECT_EQ(untouched.position.x, 7);
  vh.SetUIVertex(untouched, -1);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
  // A stream shares no corners: six entries become six vertices with one index each, not the four
  // of the original quad.
  EXPECT_EQ(vh.currentVertCount(), 6);
  EXPECT_EQ(vh.currentIndexCount(), 6);
}

}  // namespace
}  // namespace engine::testing
