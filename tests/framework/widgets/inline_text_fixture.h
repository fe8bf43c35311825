#pragma once
// A 200 x 200 headless screen with a canvas at one pixel per unit, labels built in code, the test
// sprites (Tests/Inline/red_wide is 40 x 20 red, blue_square 20 x 20 blue) and mesh read-outs.
#include <memory>
#include <string>

#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "framework/core/res_mgr.h"
#include "framework/widgets/new_link_image_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace inline_testing {

using engine::TextAnchor;

inline std::shared_ptr<engine::Sprite> TestSprite(const std::string& name) {
  return ResMgr::Instance().LoadAsset<engine::Sprite>("Tests/Inline/" + name);
}

/// Labels are 180 x 40 at the canvas centre, screen pixel (100, 100), with 20-unit text.
class InlineImageTextTest : public engine::testing::UiTest {
 protected:
  InlineImageTextTest() {
    auto made = engine::Graphics::CreateHeadless(200, 200);
    EXPECT_TRUE(made.Ok()) << made.ErrorText();
    if (made) graphics = std::move(*made);
    canvas = MakeCanvas();
    canvas->GetComponent<engine::CanvasScaler>()->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  }

  template <class T = NewLinkImageText>
  T* MakeLabel(const std::string& text, TextAnchor alignment = TextAnchor::MiddleLeft, glm::vec2 at = {0, 0}) {
    engine::RectTransform* rt = MakeRect(canvas->transform(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, at, {180, 40}});
    T* label = rt->gameObject()->AddComponent<T>();
    label->SetFontSize(20);
    label->SetAlignment(alignment);
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    label->SetText(text);
    return label;
  }

  /// The label with the test sprites as its loader.
  template <class T = NewLinkImageText>
  T* MakePictureLabel(const std::string& text, TextAnchor alignment = TextAnchor::MiddleLeft) {
    T* label = MakeLabel<T>(text, alignment);
    label->funLoadSprite = TestSprite;
    label->SetVerticesDirty();
    return label;
  }

  static glm::vec3 Vertex(const engine::Graphic& g, size_t glyph, size_t corner) {
    return g.mesh().vertices.at(4 * glyph + corner).position;
  }
  static glm::vec2 Position(const engine::Image* picture) { return picture->transform()->localPosition(); }
  static glm::vec2 Size(const engine::Image* picture) {
    const engine::Rect r = picture->rectTransform()->rect();
    return {r.width, r.height};
  }
  engine::Color Pixel(glm::vec2 local) const {
    return graphics->ReadPixel(static_cast<int>(100 + local.x), static_cast<int>(100 + local.y));
  }

  std::unique_ptr<engine::Graphics> graphics;
  engine::Canvas* canvas = nullptr;
};

}  // namespace inline_testing
