#pragma once
// A headless 200 x 200 canvas at one pixel per unit with the framework's widgets registered, a
// label maker, and the built meshes read as triangle streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/ui_registration.h"
#include "tests/engine/ui/drawing_fixture.h"
#include "tests/framework/core/log_capture.h"

namespace mesh_widgets_testing {

using engine::testing::kBlack;
using engine::testing::kRed;
using engine::testing::Near;

class MeshWidgetsTest : public engine::testing::DrawingTest {
 protected:
  MeshWidgetsTest() { RegisterFrameworkViewComponents(); }

  /// A white label of `size` centred on the canvas, aligned upper left unless told.
  engine::Text* MakeLabel(const std::string& text, glm::vec2 size = {200, 200}, int fontSize = 40,
                          engine::TextAnchor alignment = engine::TextAnchor::UpperLeft) {
    engine::RectTransform* rt = MakeRect(canvas->transform(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetText(text);
    return label;
  }

  /// The mesh's triangles, three vertices each, as mesh effects see them.
  static std::vector<engine::UIVertex> Stream(const engine::UIMesh& mesh) {
    std::vector<engine::UIVertex> stream;
    for (int i : mesh.indices) stream.push_back(mesh.vertices[static_cast<size_t>(i)]);
    return stream;
  }

  /// Left and right edge (inclusive) of the lit pixels in rows [y0, y1); {-1, -1} when none.
  std::pair<int, int> LitColumns(int y0, int y1) const {
    int left = -1, right = -1;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (Near(Pixel(x, y), kBlack, 0.25f)) continue;
        if (left < 0 || x < left) left = x;
        right = std::max(right, x);
      }
    }
    return {left, right};
  }

  framework_testing::LogCapture log;
};

}  // namespace mesh_widgets_testing
