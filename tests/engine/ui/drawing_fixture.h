#pragma once
// A 200 x 200 headless screen with a canvas at one pixel per unit (its centre at (100, 100)), and
// colour comparison for the pixels read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/graphics.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

/// Red, green and blue within `tolerance` (alpha is not compared).
inline bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class DrawingTest : public UiTest {
 protected:
  DrawingTest() {
    auto made = Graphics::CreateHeadless(200, 200);
    EXPECT_TRUE(made.Ok()) << made.ErrorText();
    if (made) graphics = std::move(*made);
    canvas = MakeCanvas();
    CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  }
  /// The pixel at (x, y), y up from the bottom-left corner.
  Color Pixel(int x, int y) const { return graphics->ReadPixel(x, y); }

  std::unique_ptr<Graphics> graphics;
  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
