// Canvases drawn through a camera: placed in front of it so they map to the screen as an overlay
// would, following the camera, and hit through it; and panels fitted to the safe area.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_screen_locator.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Drives an orthographic camera and a canvas placed in front of it, then checks the mapping both
// ways: from a UI rect to screen pixels, and from a pixel back to a hit or a local point. SetUp
// wires the camera into the canvas and runs one frame, so the tests start with the canvas already
// placed; after moving the camera another frame is needed before positions are read. The last test
// uses the plain UiTest fixture and a canvas without a camera.
class CameraCanvasTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* eye = GameObject::Create("UICamera");
    eye->transform()->SetPosition({3, -2, -10});
    camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 5;
    canvas = MakeCanvas();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 50;
    MakeEventSystem();
    image = MakeImage(canvas->transform(), "Target", {100, -300}, {200, 200});
    engine.RunFrame();
  }
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  Image* image = nullptr;
};

TEST_F(CameraCanvasTest, MapsToTheScreenLikeAnOverlayAndFollowsTheCamera) {
  EXPECT_EQ(canvas->eventCamera(), camera);
  // The camera sits at z = -10, so a plane distance of 50 gives -10 + 50 = 40.
  EXPECT_NEAR(canvas->transform()->position().z, 40, 1e-3f) << "on the plane 50 in front of the camera";
  const std::optional<glm::vec2> centre = UiScreenPointOf(*image->gameObject());
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 640, 0.01f);
  EXPECT_NEAR(centre->y, 660, 0.01f);
  const glm::vec3 lowerLeft = image->rectTransform()->GetWorldCorners()[0];
  const glm::vec3 upperRight = image->rectTransform()->GetWorldCorners()[2];
  // An orthographic size of 5 is half the view height, so 10 world units span 1920 pixels and the
  // 200-unit image is about 1.04 units tall.
  EXPECT_NEAR(upperRight.y - lowerLeft.y, 200 * 10.f / 1920.f, 1e-4f) << "world units of the camera's view";

  camera->transform()->SetPosition({-7, 4, -10});
  engine.RunFrame();
  EXPECT_NEAR(UiScreenPointOf(*image->gameObject())->x, 640, 0.01f);
}

TEST_F(CameraCanvasTest, PointerEventsHitThroughTheCamera) {
  Button* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap({640, 660});
  // The image covers x from 540 to 740, so 760 misses it by 20 pixels.
  Tap({760, 660});  // just outside
  EXPECT_EQ(clicks, 1);
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*image->rectTransform(), {690, 710}, camera);
  ASSERT_TRUE(local.has_value());
  // The local point is measured from the image's centre at (640, 660), so (690, 710) becomes (50,
  // 50).
  EXPECT_NEAR(local->x, 50, 0.01f);
  EXPECT_NEAR(local->y, 50, 0.01f);
}

TEST_F(UiTest, PanelsFitTheSafeAreaInCanvasUnits) {
  Screen::SetSize(540, 1170);  // a notched phone at half the reference width: scale 0.5
  Screen::SetSafeArea({0, 40, 540, 1170 - 40 - 60});
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  engine.RunFrame();
  RectTransformUtility::FitToSafeArea(*panel, canvas->scaleFactor());
  // Offsets are in canvas units: 40 pixels at the bottom divided by the scale of 0.5 is 80. The 60
  // pixels at the top become 120, negative because the upper edge moves inwards.
  EXPECT_EQ(panel->offsetMin(), glm::vec2(0, 80));
  EXPECT_EQ(panel->offsetMax(), glm::vec2(0, -120));
  EXPECT_NEAR(panel->GetWorldCorners()[0].y, 40, 1e-3f);
  EXPECT_NEAR(panel->GetWorldCorners()[2].y, 1110, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
