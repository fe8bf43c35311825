// The debug key of the game manager brings the flying bubble over the play screen five seconds later;
// the frame is drawn off-screen and saved for review under the build folder's screenshots/.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/io/stores.h"
#include "engine/render/graphics.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "game/data/game_prefs.h"
#include "game/puzzle/game_control.h"
#include "game/screens/ui_game.h"
#include "prizes/prizes_control.h"
#include "prizes/ui/lucky_bubble_item.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"
#include "tests/game/game_start.h"
#include "tests/screenshot_folder.h"

namespace {

// Builds the engine, an off-screen surface, stores in a temporary folder and the play scene by
// itself, without the shared screens fixture, then lets time run around a single key press. The
// stores must be in place before the preferences are written and the scene loads, since both work
// on them. The bubble is checked before and after its delay, then the frame is saved as a picture.
TEST(FlyingBubbleOverThePlayScene, TheDebugKeyBringsABubbleFiveSecondsLater) {
  framework_testing::LogCapture log;
  engine::Engine engine;
  auto graphics = engine::Graphics::CreateHeadless(540, 960);
  ASSERT_TRUE(graphics.Ok()) << graphics.ErrorText();
  engine::Screen::SetSafeArea({0, 0, 540, 960});
  game_testing::RegisterAllComponentsOnce();
  engine::InstallTweens(engine);
  engine::test::TempFolder folder;
  AppStores::Use(engine::Stores::Open(folder.Path()));
  CommonPrefsMgr::Instance().CleanRecord();
  GamePrefs::Instance().SetCurLevel(3);
  ASSERT_TRUE(engine::SceneManager::LoadNow(GameControl::kSceneName));
  // The prefab is loaded only when no UI manager exists after the scene has loaded, so there is
  // never a second one.
  if (!UIMgr::Instance()) {
    auto prefab = engine::Template::Load("Common/UI/UIMgr");
    ASSERT_TRUE(prefab.Ok() && engine::Instantiate(**prefab).Ok());
  }
  engine.RunSeconds(0.5);

  // The key is held down for one frame and then released.
  engine::Input::QueueKey(engine::KeyCode::X, true);
  engine.RunFrame();
  engine::Input::QueueKey(engine::KeyCode::X, false);
  engine.RunSeconds(4);
  // About 4 seconds have passed here and about 6.5 at the next check, so the five-second delay
  // falls between them with room for frame steps.
  EXPECT_EQ(PrizeGame::PrizesControl::Instance().BubbleItem(), nullptr) << "not before five seconds";
  engine.RunSeconds(2.5);
  ASSERT_NE(PrizeGame::PrizesControl::Instance().BubbleItem(), nullptr);
  EXPECT_EQ(PrizeGame::PrizesControl::Instance().Duration(), 5);
  ASSERT_NE(UIGame::Current(), nullptr);
  EXPECT_EQ(PrizeGame::PrizesControl::Instance().BubbleItem()->rootObject()->transform()->parent(),
            UIGame::Current()->root())
      << "the bubble crosses the play screen";
  engine.RunSeconds(2);

  const std::filesystem::path dir = ScreenshotFolder();
  EXPECT_TRUE((*graphics)->SavePng((dir / "flying_bubble_play_screen.png").string()).Ok());
  // The UI manager is destroyed and a frame run while the stores are still set. The stores are
  // unset last, before the temporary folder goes at the end of the scope.
  engine::GameObject::Destroy(UIMgr::Instance()->gameObject());
  engine.RunFrame();
  AppStores::Use(nullptr);
}

}  // namespace
