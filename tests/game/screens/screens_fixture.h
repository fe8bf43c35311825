#pragma once
// The play scene with its screens: the board fixture plus taps on the views' elements by path, as
// the player's finger would land on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/board_fixture.h"
#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen_locator.h"
#include "framework/ui/ui_mgr.h"
#include "game/screens/ui_game.h"
#include "tests/framework/core/log_capture.h"

namespace board_test {

class ScreensFixture : public BoardFixture {
 protected:
  // The whole screen is safe, whatever phone an earlier test simulated.
  ScreensFixture() { engine::Screen::SetSafeArea({0, 0, 540, 960}); }

  /// The element at path below the view's root, or nullptr.
  template <class View>
  static engine::GameObject* Element(const std::string& path) {
    std::shared_ptr<View> view = UIMgr::GetView<View>();
    engine::Transform* root = view ? view->root() : nullptr;
    engine::Transform* found = root ? root->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
  }
  template <class View>
  static std::string TextOf(const std::string& path) {
    engine::GameObject* object = Element<View>(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  template <class View>
  static bool Shown(const std::string& path) {
    engine::GameObject* object = Element<View>(path);
    return object && object->activeInHierarchy();
  }

  /// Presses and releases the pointer on the element of the view.
  template <class View>
  void TapUi(const std::string& path) {
    engine::GameObject* object = Element<View>(path);
    ASSERT_NE(object, nullptr) << path;
    std::optional<glm::vec2> at = engine::UiScreenPointOf(*object);
    ASSERT_TRUE(at) << path << " is not on screen";
    engine::Input::QueuePointerDown(0, *at);
    engine.RunFrame();
    engine::Input::QueuePointerUp(0, *at);
    engine.RunFrame();
  }

  static UIGame& Screen() { return *UIGame::Current(); }

  framework_testing::LogCapture log;
};

}  // namespace board_test
