// The orthographic camera's conversions between world, screen and viewport, and Camera::main.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

using CameraTest = RenderFixture;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewport) {
  camera->transform()->SetPosition({3, -1, -10});
  struct Case {
    glm::vec3 world, screen;
  };
  const Case cases[] = {{{3, -1, 0}, {100, 200, 10}},
                        {{5.5f, 4, 0}, {200, 400, 10}},
                        {{0.5f, -6, 0}, {0, 0, 10}},
                        {{4, -0.5f, -4}, {140, 220, 6}}};
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
  }
  ExpectNear(camera->ScreenToViewportPoint({50, 100, 3}), {0.25f, 0.25f, 3});
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);

  camera->orthographicSize = 10;  // twice the view: half the pixels per unit
  ExpectNear(camera->WorldToScreenPoint({5.5f, 4, 0}), {150, 300, 10});
  camera->SetAspect(1);  // the view is as wide as high, squeezed into the screen
  ExpectNear(camera->WorldToScreenPoint({13, 9, 0}), {200, 400, 10});
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
}

TEST_F(CameraTest, TurnedCameraTurnsTheView) {
  camera->transform()->SetEulerAngles({0, 0, 90});  // the camera's right now points up the world
  ExpectNear(camera->WorldToScreenPoint({0, 1, 0}), {140, 200, 10});
  ExpectNear(camera->WorldToScreenPoint({-1, 0, 0}), {100, 240, 10});
  ExpectNear(camera->ScreenToWorldPoint({140, 240, 10}), {-1, 1, 0});
  const CameraView view = camera->View();
  EXPECT_NEAR(view.ToScreen({0, 1, 0}).x, 140, 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  Camera* tagged = camera;
  Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);  // no tagged camera left: the first enabled one
  other->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::main(), tagged);
}

TEST_F(CameraTest, BackgroundColourClearsTheFrame) {
  camera->backgroundColor = Color::Bytes(20, 40, 60);
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(0, 0), Color::Bytes(20, 40, 60)));
  EXPECT_TRUE(Near(graphics->ReadPixel(199, 399), Color::Bytes(20, 40, 60)));
  camera->SetEnabled(false);  // no camera: black
  loop.RunFrame();
  EXPECT_TRUE(Near(graphics->ReadPixel(10, 10), Color::Black()));
}

}  // namespace
}  // namespace engine
