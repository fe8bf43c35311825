#pragma once
// A running engine on the virtual clock with the UI, tween and framework components registered, a
// 1080 x 1920 screen and the log captured; widgets are built from template text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/template.h"
#include "engine/tween/tween_manager.h"
#include "tests/framework/ui/views_fixture.h"

namespace widgets_testing {

class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() {
    engine::Screen::SetSize(1080, 1920);
    engine::Input::Reset();
    views_testing::RegisterViewComponentsOnce();
    engine::InstallTweens(engine);
  }
  ~WidgetsTest() override { engine::Input::Reset(); }

  /// The object the template text describes, built into the running world.
  engine::GameObject* Build(const std::string& text) {
    auto templ = engine::Template::Parse(text, "widget");
    EXPECT_TRUE(templ.Ok()) << templ.ErrorText();
    if (!templ.Ok()) return nullptr;
    auto made = engine::Instantiate(**templ);
    return made.Ok() ? *made : nullptr;
  }

  framework_testing::LogCapture log;
  engine::Engine engine;
};

}  // namespace widgets_testing
