#pragma once
// The play scene on the virtual clock with a fresh store: the board builds the stored level, and a
// test may then lay out bottles of its own and tap them through the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/io/stores.h"
#include "engine/render/screen_locator.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/puzzle/bottle_item.h"
#include "game/puzzle/game_control.h"
#include "game/puzzle/guide_control.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/game_start.h"

namespace board_test {

class BoardFixture : public ::testing::Test {
 protected:
  BoardFixture() {
    game_testing::StartGameTest(engine, folder);
    GameControl::useLastBottle = nullptr;
    GameControl::useLastBg = nullptr;
    GuideControl::v = 0;
    GiftCardABTest::Instance().Reset0(false);
  }
  ~BoardFixture() override {
    GiftCardABTest::Instance().Reset0(false);
    engine::Input::Reset();
    AppStores::Use(nullptr);
  }

  /// Loads the play scene for this stored level and lets the board build it.
  GameControl& Play(int storedLevel) {
    GamePrefs::Instance().SetCurLevel(storedLevel);
    EXPECT_TRUE(engine::SceneManager::LoadNow(GameControl::kSceneName));
    engine.RunFrame();
    return *Board();
  }
  static GameControl* Board() { return GameControl::instance(); }
  static BottleItem* At(int index) { return Board()->bottleList.at(static_cast<size_t>(index)).Get(); }

  /// Replaces the level's bottles by these (layers bottom first) and lets them start.
  void Arrange(const std::vector<std::vector<int>>& columns) {
    GameControl& board = *Board();
    for (const engine::Ref<BottleItem>& b : board.bottleList) engine::GameObject::Destroy(b->gameObject());
    board.bottleList.clear();
    engine.RunFrame();
    for (const std::vector<int>& column : columns) {
      board.AddBottle();
      BottleItem* bottle = board.bottleList.back().Get();
      for (size_t i = 0; i < column.size(); ++i) bottle->colorIndexs[i] = column[i];
      bottle->numberOfColorsInBottle = static_cast<int>(column.size());
    }
    engine.RunFrame();
  }

  /// Presses and releases the pointer on the bottle as the player would.
  void Tap(int index) {
    std::optional<glm::vec2> at = engine::ScreenPointOf(*At(index)->gameObject());
    ASSERT_TRUE(at) << "bottle " << index << " is not on screen";
    engine::Input::QueuePointerDown(0, *at);
    engine.RunFrame();
    engine::Input::QueuePointerUp(0, *at);
    engine.RunFrame();
  }

  /// Runs until no bottle pours or fills (at most `seconds`).
  void RunUntilIdle(double seconds = 6) {
    for (double t = 0; t < seconds && (!Board()->PdCanAddBottle()); t += engine.virtualFrameStep()) engine.RunFrame();
    engine.RunSeconds(0.5);  // the lift and lower tweens settle
  }

  /// Taps source then target and waits for the pour to end.
  void Pour(int source, int target) {
    Tap(source);
    Tap(target);
    RunUntilIdle();
  }

  std::vector<int> Layers(int index) {
    BottleItem* b = At(index);
    return std::vector<int>(b->colorIndexs.begin(), b->colorIndexs.begin() + b->numberOfColorsInBottle);
  }

  engine::test::TempFolder folder;
  engine::Engine engine;
};

}  // namespace board_test
