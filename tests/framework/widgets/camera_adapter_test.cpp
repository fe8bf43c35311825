// CameraAdapter: screens taller than 16:9 widen the view to keep its 16:9 width; others keep the
// start values, and the background and x follow.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "framework/widgets/camera_adapter.h"
#include "tests/framework/widgets/widgets_fixture.h"

namespace widgets_testing {
namespace {

class CameraAdapterTest : public WidgetsTest {
 protected:
  // Builds a camera at local x 4 with a background child, then runs a frame so that the adapter
  // applies itself. The screen size must be set before this call. Each call overwrites root, so a
  // caller that builds several must destroy the old one first.
  CameraAdapter* Make(float size, bool fixX) {
    root = Build(R"({"name": "Cam", "transform": {"localPosition": [4, 1, -10]},
      "components": [{"type": "Camera", "orthographicSize": )" + std::to_string(size) +
                 R"(}, {"type": "CameraAdapter", "background": {"ref": "Bg"}, "isFixX": )" +
                 (fixX ? "true" : "false") + R"(}], "children": [{"name": "Bg"}]})");
    engine.RunFrame();
    return root->GetComponent<CameraAdapter>();
  }
  float Size() const { return root->GetComponent<engine::Camera>()->orthographicSize; }
  float X() const { return root->transform()->localPosition().x; }
  float BackgroundScale() const { return root->transform()->Find("Bg")->localScale().x; }

  engine::GameObject* root = nullptr;
};

// The first four fields are the input; size and x are the expected orthographic size and local x
// afterwards.
struct FitCase {
  int width, height;
  float startSize;
  bool fixX;
  float size, x;
};

TEST_F(CameraAdapterTest, FitsTallScreensAndKeepsOthers) {
  // With fixX the x shrinks by the factor the size grows: 12.1875 / 10 = 1.21875, so 4 becomes
  // about 3.28. Without it x stays at 4.
  const std::vector<FitCase> cases = {
      {1080, 1920, 10, true, 10, 4},
      {1080, 2340, 10, false, 12.1875f, 4},  // 10 x (2340 / 1080) / (16 / 9): the 16:9 width stays
      {1080, 2340, 10, true, 12.1875f, 4 * 10 / 12.1875f},
      {1080, 1620, 10, true, 10, 4},      // wider than 16:9: unchanged
      {1080, 2340, 400, false, 487.5f, 4},  // large sizes scale the same way
  };
  for (const FitCase& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    Make(c.startSize, c.fixX);
    EXPECT_NEAR(Size(), c.size, 1e-3f) << c.width << "x" << c.height << " size " << c.startSize;
    EXPECT_NEAR(X(), c.x, 1e-4f) << c.width << "x" << c.height;
    // The background grows by the same factor as the view, so it still covers it: 1.21875 on the
    // 2340 screens, whatever the start size, and 1 where nothing changes.
    EXPECT_NEAR(BackgroundScale(), c.size / c.startSize, 1e-5f);
    engine::GameObject::Destroy(root);
    engine.RunFrame();
  }
}

TEST_F(CameraAdapterTest, AdaptingAgainOnAShorterScreenRestoresTheStartValues) {
  // 2400 / 1080 is 1.25 times 16 / 9, so the size goes from 8 to 10 and x from 4 to 3.2.
  engine::Screen::SetSize(1080, 2400);
  CameraAdapter* adapter = Make(8, true);
  EXPECT_GT(Size(), 8);
  EXPECT_NE(X(), 4);
  engine::Screen::SetSize(1080, 1920);
  // The adapter works from the start values it remembers, not from the camera's current ones;
  // otherwise the widened size of 10 would stay. The last two checks show that those remembered
  // values, 8 and 4, are untouched.
  adapter->Adapter();
  EXPECT_FLOAT_EQ(Size(), 8);
  EXPECT_FLOAT_EQ(X(), 4);
  EXPECT_FLOAT_EQ(BackgroundScale(), 1);
  EXPECT_FLOAT_EQ(adapter->fieldOfView, 8);
  EXPECT_FLOAT_EQ(adapter->positionX, 4);
}

TEST_F(CameraAdapterTest, WithoutACameraNothingHappens) {
  root = Build(R"({"name": "NoCam", "components": [{"type": "CameraAdapter"}]})");
  engine.RunFrame();
  CameraAdapter* adapter = root->GetComponent<CameraAdapter>();
  adapter->Adapter();
  // With no camera to read, the size stays at 0, and calling Adapter by hand must not fail either.
  EXPECT_FLOAT_EQ(adapter->camFieldOfView(), 0);
}

}  // namespace
}  // namespace widgets_testing
