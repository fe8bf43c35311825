#pragma once
// A view that frames a given screen rectangle with its child "Image", on the Toast layer.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "framework/ui/base_view.h"

namespace engine {
class RectTransform;
}

/// A view that frames a given screen rectangle, on the Toast layer.
class FlowBanner : public BaseView {
 public:
  /// A rectangle in screen pixels, origin at the lower left.
  struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
  };

  std::string Path() const override { return "UI/FlowBanner"; }
  EViewType ViewType() const override { return EViewType::Toast; }

  using BaseView::Open;
  /// Frames the rectangle, converted to reference canvas units.
  void Open(const PixelRect& rect);

  /// The framed corners in canvas units.
  glm::vec2 min() const { return m_min; }
  glm::vec2 max() const { return m_max; }

  void Init() override;
  void OnShow() override;
  void UpdateData(int /*code*/) override {}
  void OnClose() override {}
  void OnDestroy() override {}

 private:
  glm::vec2 m_min{0};
  glm::vec2 m_max{0};
  engine::Ref<engine::RectTransform> banner;
};
