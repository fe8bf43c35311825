// Draws a dialog over a play-like scene with a toast above it, headless, and saves the picture in
// the build folder for review; checks that each part shows where it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/template.h"
#include "engine/render/graphics.h"
#include "framework/ui/toast.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

constexpr int kWidth = 720, kHeight = 1280;

float Brightness(const engine::Color& c) { return (c.r + c.g + c.b) / 3; }

TEST(ViewsScreenshotTest, DialogOverTheSceneWithAToastAbove) {
  framework_testing::LogCapture log;
  engine::Engine engine;
  auto graphics = engine::Graphics::CreateHeadless(kWidth, kHeight);
  ASSERT_TRUE(graphics.Ok()) << graphics.ErrorText();
  engine::Screen::SetSafeArea({0, 0, kWidth, kHeight});
  RegisterViewComponentsOnce();
  engine::InstallTweens(engine);
  auto scene = engine::Template::Load("Scenes/ViewsTest");
  ASSERT_TRUE(scene.Ok()) << scene.ErrorText();
  ASSERT_TRUE(engine::InstantiateScene(**scene).Ok());
  ASSERT_NE(UIMgr::Instance(), nullptr);
  engine.RunFrame();
  const engine::Color before = (*graphics)->ReadPixel(20, kHeight - 20);

  auto dialog = UIMgr::GetView<TestDialog<10>>();
  dialog->type = EViewType::Dialog;
  dialog->Open();
  UIMgr::GetView<Toast>()->OpenMsg("Reward added to your balance");
  engine.RunSeconds(0.5);

  const char* generated = std::getenv("BRIMFUL_GENERATED");
  const std::filesystem::path folder = generated ? std::filesystem::path(generated).parent_path() : ".";
  const std::string file = (folder / "views_dialog_toast.png").string();
  ASSERT_TRUE((*graphics)->SavePng(file).Ok()) << file;

  // Frame centre: the panel's cream face.
  const engine::Color panel = (*graphics)->ReadPixel(kWidth / 2, kHeight / 2 + 120);
  EXPECT_GT(panel.r, 0.8f);
  EXPECT_GT(panel.g, 0.75f);
  // A corner of the scene, dimmed by the mask.
  const engine::Color corner = (*graphics)->ReadPixel(20, kHeight - 20);
  EXPECT_LT(Brightness(corner), Brightness(before) * 0.7f);
  // The toast's dark plate below the dialog, drawn above everything.
  const float scale = kWidth / 1080.f;
  const engine::Color toast = (*graphics)->ReadPixel(kWidth / 2 - static_cast<int>(300 * scale),
                                                     kHeight / 2 - static_cast<int>(520 * scale));
  EXPECT_LT(Brightness(toast), 0.35f);
  EXPECT_GT(toast.b, toast.r);
  engine::GameObject::Destroy(UIMgr::Instance()->gameObject());
  engine.RunFrame();
}

}  // namespace
}  // namespace views_testing
