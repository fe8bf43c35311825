/*
 * Turns a pixel rectangle into canvas units and lays the child image over it. Open must store both
 * corners before BaseView::Open, because that call leads to OnShow, which reads them.
 */
#include "framework/ui/flow_banner.h"

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_mgr.h"

namespace {

// Taller than 16:9 keeps the reference width, otherwise the reference height.
constexpr float kTallRatio = 1.7777778f;

// A 720x1600 screen has a ratio of 2.22 and gives 1080 x 2400; a 1536x2048 one has 1.33 and gives
// 1440 x 1920. A screen without a size gives zero, which avoids the division and shrinks the frame
// to nothing.
glm::vec2 ReferenceSize() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width <= 0 || height <= 0) return {0, 0};
  if (height / width > kTallRatio) return {1080.0f, height * 1080.0f / width};
  return {width * 1920.0f / height, 1920.0f};
}

// A pixel position as a fraction of the screen, through the UI camera when there is one.
glm::vec2 Viewport(glm::vec2 pixel) {
  UIMgr* mgr = UIMgr::Instance();
  if (engine::Camera* camera = mgr ? mgr->GetCamera() : nullptr) {
    const glm::vec3 viewport = camera->ScreenToViewportPoint(glm::vec3(pixel, 0));
    return {viewport.x, viewport.y};
  }
  const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
  return screen.x > 0 && screen.y > 0 ? pixel / screen : glm::vec2(0);
}

}  // namespace

void FlowBanner::Open(const PixelRect& rect) {
  const glm::vec2 reference = ReferenceSize();
  // On a 720 pixel wide screen, x 360 is the fraction 0.5, and so 540 of 1080 units.
  m_min = Viewport(glm::vec2(rect.x, rect.y)) * reference;
  m_max = Viewport(glm::vec2(rect.x + rect.width, rect.y + rect.height)) * reference;
  BaseView::Open();
}

void FlowBanner::Init() {
  engine::GameObject* image = Find("Image");
  banner = image ? dynamic_cast<engine::RectTransform*>(image->transform()) : nullptr;
}

void FlowBanner::OnShow() {
  if (!banner) return;
  banner->SetAnchoredPosition(m_min);
  banner->SetSizeDelta(m_max - m_min);
}
