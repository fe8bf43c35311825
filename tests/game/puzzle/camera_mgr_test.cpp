/*
 * Checks how CameraMgr turns a board width into the camera's orthographic size, which is half the
 * visible height. The fixture puts the camera and the manager on one object and links them by
 * hand, so SetBounds_x works before a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/puzzle/camera_mgr.h"

namespace {

class CameraFit : public ::testing::Test {
 protected:
  CameraFit() {
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<engine::Camera>();
    mgr = go->AddComponent<CameraMgr>();
    mgr->cam_Main = camera;
  }
  ~CameraFit() override { engine::Screen::SetSize(540, 960); }
  engine::Engine engine;
  engine::Camera* camera;
  CameraMgr* mgr;
};

TEST_F(CameraFit, ShowsTheBoardWidthAcrossThePortraitScreen) {
  EXPECT_EQ(CameraMgr::Instance(), mgr);
  mgr->SetBounds_x(11.08f);
  // Half of 11.08 is 5.54, and times 1920/1080 that gives a size of about 9.85.
  EXPECT_NEAR(camera->orthographicSize, 5.54f * 1920 / 1080, 1e-4);
  const float before = camera->orthographicSize;
  mgr->SetBounds_x(11.08f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, before) << "the same width leaves the camera unchanged";
  const glm::vec3 right = camera->ScreenToWorldPoint({1080, 960, 0});
  EXPECT_NEAR(right.x, 5.54f, 1e-3) << "the right screen edge is half the width out";
}

TEST_F(CameraFit, TallerScreenGivesALargerSizeForTheSameWidth) {
  mgr->SetBounds_x(11.08f);
  const float normal = camera->orthographicSize;
  engine::Screen::SetSize(1080, 2400);
  // Refresh takes no width, so it must reuse the 11.08 set earlier: 5.54 x 2400/1080 is about
  // 12.31.
  mgr->Refresh();
  EXPECT_GT(camera->orthographicSize, normal);
  EXPECT_NEAR(camera->ScreenToWorldPoint({1080, 1200, 0}).x, 5.54f, 1e-3);
}

TEST_F(CameraFit, StartFitsTheDefaultWidthAndDestroyClearsTheInstance) {
  engine.RunFrame();
  // By the same formula the default is a half width of 11, or 22 across.
  EXPECT_NEAR(camera->orthographicSize, 11.f * 1920 / 1080, 1e-4);
  engine::GameObject::Destroy(mgr->gameObject());
  engine.RunFrame();
  EXPECT_EQ(CameraMgr::Instance(), nullptr);
}

}  // namespace
