// Draws the open log window and the frame-rate label headless, saves the picture in the build folder
// for review, and checks that the window, its coloured lines and the red rate show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/core/template.h"
#include "engine/render/graphics.h"
#include "framework/widgets/console.h"
#include "tests/framework/ui/views_fixture.h"

namespace widgets_testing {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

/// Whether some pixel of the area (rows counted from the top) is strong in exactly the chosen channels.
bool AreaHas(engine::Graphics& g, int x0, int y0, int x1, int y1, bool r, bool gr, bool b) {
  for (int y = y0; y < y1; y += 2) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color c = g.ReadPixel(x, kHeight - 1 - y);
      if ((c.r > 0.7f) == r && (c.g > 0.7f) == gr && (c.b > 0.7f) == b && (r || gr || b)) return true;
    }
  }
  return false;
}

TEST(DebugAidsScreenshotTest, OpenWindowWithColouredLinesAndTheRate) {
  framework_testing::LogCapture log;
  engine::Engine engine;
  auto graphics = engine::Graphics::CreateHeadless(kWidth, kHeight);
  ASSERT_TRUE(graphics.Ok()) << graphics.ErrorText();
  views_testing::RegisterViewComponentsOnce();
  for (const char* path : {"Common/UI/Console", "Common/UI/FPSShow"}) {
    auto templ = engine::Template::Load(path);
    ASSERT_TRUE(templ.Ok()) << templ.ErrorText();
    ASSERT_TRUE(engine::Instantiate(**templ).Ok()) << path;
  }
  engine.RunFrame();
  engine::Log::Info("Loaded level 12");
  engine::Log::Warning("Slow frame: 48 ms");
  engine::Log::Error("Request failed: 503");
  engine::Input::QueueKey(engine::KeyCode::Menu, true);
  engine.RunSeconds(0.6);

  const char* generated = std::getenv("BRIMFUL_GENERATED");
  const std::filesystem::path folder = generated ? std::filesystem::path(generated).parent_path() : ".";
  const std::string file = (folder / "debug_aids.png").string();
  ASSERT_TRUE((*graphics)->SavePng(file).Ok()) << file;

  engine::Graphics& g = **graphics;
  EXPECT_TRUE(AreaHas(g, 0, 0, 200, 45, true, false, false)) << "the red frame rate on the first line";
  EXPECT_TRUE(AreaHas(g, 30, 70, 900, 400, true, true, false)) << "the yellow warning line";
  EXPECT_TRUE(AreaHas(g, 30, 70, 900, 400, true, true, true)) << "the white info line";
  const engine::Color window = g.ReadPixel(kWidth / 2, kHeight / 2);
  EXPECT_LT(window.r + window.g + window.b, 0.6f) << "the window's dark face";
}

}  // namespace
}  // namespace widgets_testing
