#pragma once
// A side game's views over the real engine: the view manager on a 540 x 960 screen (drawn off-screen
// when a test saves pictures), the game's tables as the build ships them and the log captured. A
// fixture opens its store, face and tables around these parts in its own order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/tween/registration.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/registration.h"
#include "framework/registration.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"
#include "tests/screenshot_folder.h"
#include "tests/source_path.h"

namespace framework_testing {

/// A shipped table's text, read from the repository's data folder.
inline std::string DataTable(const std::string& name) {
  std::ifstream in(SourcePath("data/" + name + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The engine's and the framework's component types and the side game's own, once per test program.
template <void (*RegisterOwn)()>
void RegisterSideGameComponentsOnce() {
  static const bool done = [] {
    engine::RegisterRenderComponents();
    engine::RegisterTweenComponents();
    engine::RegisterUiComponents();
    RegisterFrameworkComponents();
    RegisterOwn();
    return true;
  }();
  (void)done;
}

class SideGameViewsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;

  /// With `draw` the frames are drawn off-screen so the test can save them.
  void OpenScreen(bool draw) {
    if (draw) {
      auto created = engine::Graphics::CreateHeadless(kWidth, kHeight);
      EXPECT_TRUE(created.Ok()) << "nothing to draw on: " << created.ErrorText();
      if (created.Ok()) graphics = std::move(*created);
    } else {
      engine::Screen::SetSize(kWidth, kHeight);
    }
    engine::Screen::SetSafeArea({0, 0, kWidth, kHeight});
  }
  /// Builds the view manager from its template and lets a frame pass.
  void OpenManager() {
    auto prefab = engine::Template::Load("Common/UI/UIMgr");
    EXPECT_TRUE(prefab.Ok()) << prefab.ErrorText();
    if (prefab.Ok()) manager = *engine::Instantiate(**prefab);
    engine.RunFrame();
  }
  void CloseManager() {
    engine::GameObject::Destroy(manager);
    engine.RunFrame();
  }

  /// The view's object at a path below its root.
  template <class T = engine::GameObject>
  static T* At(const std::shared_ptr<IView>& view, const std::string& path) {
    engine::Transform* found = view->root()->Find(path);
    if (!found) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return found->gameObject();
    } else {
      return found->gameObject()->GetComponent<T>();
    }
  }
  static void Click(engine::GameObject* object) {
    ASSERT_NE(object, nullptr);
    UIButton* button = object->GetComponent<UIButton>();
    ASSERT_NE(button, nullptr) << object->name();
    ASSERT_TRUE(button->onClick()) << object->name();
    button->onClick()(*button);
  }
  static void Click(const std::shared_ptr<IView>& view, const std::string& path) {
    engine::GameObject* object = At(view, path);
    ASSERT_NE(object, nullptr) << path;
    Click(object);
  }
  /// Saves the frame under the build folder's screenshots/ for review.
  void Screenshot(const std::string& name) {
    ASSERT_NE(graphics, nullptr) << "nothing to draw on: no off-screen renderer was made, so " << name
                                 << " cannot be drawn";
    engine.RunFrame();
    const std::filesystem::path dir = ScreenshotFolder();
    EXPECT_TRUE(graphics->SavePng((dir / (name + ".png")).string()).Ok()) << name;
  }

  engine::test::TempFolder folder;
  LogCapture log;
  engine::Engine engine;
  std::unique_ptr<engine::Graphics> graphics;
  engine::GameObject* manager = nullptr;
};

}  // namespace framework_testing
