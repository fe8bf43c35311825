// The board in the play scene: taps, pours with their animation, undo, energy, the tutorial level
// played to its win, mystery covers, and the mends for data a port would otherwise trip over.
#include <gtest/gtest.h>

#include "tests/game/board_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/ui/ui_mgr.h"
#include "game/puzzle/camera_mgr.h"
#include "game/screens/ui_win.h"

namespace board_test {
namespace {

using Layers_ = std::vector<int>;

// The fill is a share of four layers, 0.25 each: two layers read 0.5 and a full bottle 1.
float FillOf(BottleItem* b) { return b->bottleMaskSR->material()->GetFloat("_FillAmount"); }

class BoardPlay : public BoardFixture {};

TEST_F(BoardPlay, TheTutorialLevelIsWonByItsTwoTapsAndTheNextLevelFollows) {
  GameControl& board = Play(1);
  // The reference turns false when its object is destroyed, which is how the end of the test tells
  // a reloaded scene from a reused board.
  const engine::Ref<GameControl> firstBoard = &board;
  ASSERT_EQ(board.bottleList.size(), 2u);
  EXPECT_EQ(Layers(0), (Layers_{0, 0}));
  EXPECT_TRUE(board.guideControl->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(FillOf(At(0)), 0.5f) << "two layers show half full";

  Tap(1);
  EXPECT_FALSE(board.firstBottle) << "on level 1 the second bottle is never a source";
  Tap(0);
  EXPECT_EQ(board.firstBottle.Get(), At(0));
  EXPECT_EQ(GuideControl::v, 1);
  // While a pour runs the layers are counted twice: the target already has 4 and the source still
  // has 2, though the board holds 4 in all. Code that adds up layers must wait for the tilt to
  // end.
  Tap(1);
  EXPECT_EQ(At(1)->numberOfColorsInBottle, 4) << "the target's layers change at once";
  EXPECT_EQ(At(0)->numberOfColorsInBottle, 2) << "the source's only when its tilt ends";
  EXPECT_FALSE(board.guideControl->gameObject()->activeSelf()) << "the pour ends the tutorial";

  bool streamSeen = false, tilted = false;
  // Stream and tilt exist only during the pour, so they are sampled on every frame. 600 frames
  // bound the wait if the level is never won.
  for (int frame = 0; frame < 600 && !board.IsGameOver(); ++frame) {
    engine.RunFrame();
    for (const engine::Ref<engine::LineRenderer>& line : board.lineRenderers) {
      if (line->enabled()) {
        streamSeen = true;
        EXPECT_EQ(line->startColor, board.GetColor(0));
      }
    }
    tilted = tilted || std::abs(At(0)->transform()->eulerAngles().z) > 1;
  }
  ASSERT_TRUE(board.IsGameOver());
  EXPECT_TRUE(streamSeen && tilted);
  EXPECT_EQ(At(0)->numberOfColorsInBottle, 0);
  EXPECT_TRUE(At(1)->PD_IsFull());
  EXPECT_TRUE(At(1)->isFull) << "the full target played its effect";
  EXPECT_GT(At(1)->transform()->Find("Effect_ribbon/Particle")->gameObject()->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
  // The tolerance is about a quarter of one layer's 0.25, so a fill one layer short would still
  // fail.
  EXPECT_NEAR(FillOf(At(1)), 1.0f, 0.06f);
  EXPECT_EQ(At(0)->transform()->position(), At(0)->originalPosition) << "the source came home";

  std::shared_ptr<UIWinLevel> win = UIMgr::GetView<UIWinLevel>();
  ASSERT_EQ(UIMgr::GetState<UIWinLevel>(), EViewState::Open) << "the win opened the level-win screen";
  win->AdClick();
  // The click only starts the way to the next level; the scene load needs frames before Board()
  // finds the new board.
  engine.RunSeconds(0.5);
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 2);
  ASSERT_NE(Board(), nullptr);
  EXPECT_FALSE(firstBoard) << "the scene was loaded again for the next level";
  EXPECT_EQ(Board()->bottleList.size(), 4u);
}

TEST_F(BoardPlay, RefusedTapsLeaveTheBoardAsItWas) {
  Play(2);
  // Each inner list is one bottle from bottom to top, so {1, 2} shows colour 2 on top. The
  // position in the outer list is the index that Tap and At take.
  Arrange({{1, 2}, {2, 1}, {1, 1, 1, 1}, {}, {3, 3, 3}});
  Tap(3);
  EXPECT_FALSE(Board()->firstBottle) << "an empty bottle is no source";
  Tap(2);
  EXPECT_FALSE(Board()->firstBottle) << "a full bottle is no source";
  Tap(0);
  ASSERT_EQ(Board()->firstBottle.Get(), At(0));
  Tap(0);
  EXPECT_FALSE(Board()->firstBottle) << "tapping the source again lowers it";
  // Bottle 0 was just put down, so it is lifted again before its top colour 2 meets bottle 1's top
  // colour 1.
  Tap(0);
  Tap(1);
  EXPECT_FALSE(Board()->firstBottle) << "a different top colour refuses the pour";
  engine.RunSeconds(0.5);
  EXPECT_EQ(At(0)->transform()->position(), At(0)->originalPosition) << "and lowers the source";
  EXPECT_EQ(Layers(1), (Layers_{2, 1}));

  // With a pour under way, its source cannot be a target, and its target cannot be a source.
  Tap(4);
  Tap(3);
  ASSERT_TRUE(At(4)->fillIng);
  Tap(0);
  Tap(4);
  EXPECT_EQ(Board()->firstBottle.Get(), At(0)) << "a pouring target is ignored; the source stays lifted";
  // Bottle 0 must be lowered first. With a source still lifted, the tap on 3 would be read as
  // choosing a target, not as picking 3 up.
  Tap(0);
  Tap(3);
  EXPECT_FALSE(Board()->firstBottle) << "a bottle being filled may not be picked up";
  RunUntilIdle();
  EXPECT_EQ(Layers(3), (Layers_{3, 3, 3}));
  EXPECT_EQ(Layers(4), Layers_{});
}

TEST_F(BoardPlay, TappingTheFillingTargetSpeedsThatPourUp) {
  Play(2);
  Arrange({{2}, {1, 1, 1}, {1}});
  Tap(2);
  Tap(1);
  // The target is marked as being filled some time after the tap, so the pour gets 0.3 seconds to
  // reach that stage. fillIng marks the source and beFillIng the target.
  engine.RunSeconds(0.3);
  ASSERT_TRUE(At(1)->beFillIng);
  // One tap has two effects to check: both bottles of the running pour go to speed 3, and the
  // tapped bottle is not lifted.
  Tap(1);
  EXPECT_FLOAT_EQ(At(1)->speed, 3);
  EXPECT_FLOAT_EQ(At(2)->speed, 3);
  EXPECT_FALSE(Board()->firstBottle) << "the same tap is refused as a source";
  RunUntilIdle();
  EXPECT_FLOAT_EQ(At(2)->speed, 1) << "the source's speed ends with its tilt back";
}

TEST_F(BoardPlay, UndoRestoresTheNewestPourFirstAndWaitsUntilTheBoardIsAtRest) {
  Play(2);
  // The pour from 0 to 1 leaves {1} and {2, 2}; the pour from 0 to 2 then leaves an empty bottle
  // and {1, 1}. Each undo below takes back one of these, the latter first.
  Arrange({{1, 2}, {2}, {1}, {3}});
  Tap(0);
  Tap(1);
  EXPECT_FALSE(Board()->PdCanWithdraw()) << "undo waits while a bottle is busy";
  // Called although undo is not allowed at this moment: the one recorded pour must stay on the
  // stack.
  Board()->Withdraw();
  EXPECT_EQ(Board()->bottle_ColorIndexs.size(), 1u);
  RunUntilIdle();
  Pour(0, 2);
  EXPECT_EQ(Layers(0), Layers_{});
  EXPECT_EQ(Layers(2), (Layers_{1, 1}));
  ASSERT_TRUE(Board()->PdCanWithdraw());

  // Withdraw restores the layers within the call, but the shown fill follows over several frames,
  // hence the wait before FillOf is read.
  Board()->Withdraw();
  EXPECT_EQ(Layers(0), (Layers_{1}));
  EXPECT_EQ(Layers(2), (Layers_{1}));
  EXPECT_EQ(Layers(1), (Layers_{2, 2})) << "the older pour is still in place";
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(FillOf(At(2)), 0.25f) << "the fill runs to the restored count";
  Board()->Withdraw();
  EXPECT_EQ(Layers(0), (Layers_{1, 2}));
  EXPECT_EQ(Layers(1), (Layers_{2}));
  EXPECT_FALSE(Board()->PdCanWithdraw());
  Board()->Withdraw();
  EXPECT_EQ(Layers(0), (Layers_{1, 2})) << "an empty stack changes nothing";
}

TEST_F(BoardPlay, CashModeEnergyCountsEachNewHighOfFullBottlesOnce) {
  GiftCardABTest::Instance().Reset0(true);
  GameControl& board = Play(2);
  // Bottles 0 and 2 each lack one layer, so every pour here completes one bottle. Each new high is
  // worth 30 energy.
  Arrange({{1, 1, 1}, {1}, {2, 2, 2}, {2}, {3, 4}});
  Pour(1, 0);
  EXPECT_EQ(GamePrefs::Instance().CurEnergyCount(), 1);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 30);
  // The undo brings the full bottles back to 0 but not the stored high of 1, so reaching 1 again
  // is no new high.
  board.Withdraw();
  engine.RunSeconds(0.3);
  Pour(1, 0);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 30) << "making the same bottle full again earns nothing";
  // Two bottles are full at once now, which beats the stored 1 and brings the energy from 30 to
  // 60.
  Pour(3, 2);
  EXPECT_EQ(GamePrefs::Instance().CurEnergyCount(), 2);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 60);

  // A restart keeps the high: the level built again earns only beyond it.
  engine::SceneManager::LoadScene(GameControl::kSceneName);
  // `board` belongs to the scene just replaced and must not be used from here on; the helpers look
  // up the new board after these frames.
  engine.RunFrames(2);
  // The first two pours only reach the stored high of 2 and earn nothing. The third makes three
  // full bottles, so the energy goes from 60 to 90.
  Arrange({{1, 1, 1}, {1}, {2, 2, 2}, {2}, {5, 5, 5}, {5}, {3, 4}});
  Pour(1, 0);
  Pour(3, 2);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 60);
  Pour(5, 4);
  EXPECT_EQ(GamePrefs::Instance().CurEnergyCount(), 3);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 90);

  GiftCardABTest::Instance().Reset0(false);
  Arrange({{1, 1, 1}, {1}, {3, 4}});
  // With the high back at 0 this pour would count as a new one, so the unchanged energy can only
  // come from the mode.
  GamePrefs::Instance().SetCurEnergyCount(0);
  Pour(1, 0);
  EXPECT_EQ(GamePrefs::Instance().CurEnergy(), 90) << "coin mode earns no energy";
}

TEST_F(BoardPlay, CashModeShowsOneOfItsNamedBackgrounds) {
  GiftCardABTest::Instance().Reset0(true);
  GameControl& board = Play(2);
  // The mode can go back at once because the background was chosen while Play built the board. The
  // setting is shared, so leaving it on could reach later tests.
  GiftCardABTest::Instance().Reset0(false);
  ASSERT_TRUE(board.rawImage);
  ASSERT_TRUE(board.rawImage->sprite) << "\"Image/BG/game_bg_N\" finds the art kit's backgrounds";
  EXPECT_EQ(board.bgPathPrefix, "Image/BG/game_bg_");
}

TEST_F(BoardPlay, AMysteryLevelShowsOnlyTheTopRunUntilTheLayersAboveArePouredOff) {
  GameControl& board = Play(5);
  ASSERT_TRUE(board.specialMode);
  // The top run is the two layers of colour 1, and the 5 beneath is hidden. The material numbers
  // layers from 1 and specials from 0, so _Color1 and specials[0] both mean the bottom layer.
  Arrange({{5, 1, 1}, {}, {2}});
  BottleItem* bottle = At(0);
  engine::Material* liquid = bottle->bottleMaskSR->material();
  EXPECT_EQ(liquid->GetColor("_Color1"), engine::Color::Black());
  EXPECT_TRUE(bottle->specials[0]->activeSelf());
  EXPECT_EQ(liquid->GetColor("_Color2"), board.GetColor(1));
  EXPECT_FALSE(bottle->specials[1]->activeSelf());
  Pour(0, 1);
  EXPECT_EQ(Layers(0), (Layers_{5}));
  EXPECT_FALSE(bottle->specials[0]->activeSelf()) << "the lower run is revealed";
  EXPECT_EQ(liquid->GetColor("_Color1"), board.GetColor(5)) << "its colour tweened in";
}

TEST_F(BoardPlay, ThePourIsMadeFromTheSideThatKeepsTheTiltedBottleOnScreen) {
  Play(2);
  // Twelve bottles stand in two rows of six, so 0 and 6 share the left edge and 5 and 11 the right
  // one.
  Arrange(std::vector<std::vector<int>>(12, {1}));
  // The spout positions in the table hold for this camera width; another layout or width needs
  // other numbers.
  ASSERT_NEAR(CameraMgr::Instance()->bounds.size.x, 13.0f, 1e-3);
  const struct {
    int source, target;
    float multiplier, spoutX;
  } cases[] = {
      {1, 0, 1, -5.05f},    // right of the target: left spout
      {0, 1, -1, -3.35f},   // left of it: right spout
      {0, 6, 1, -5.05f},    // same x at the left edge: flipped to the left spout
      {5, 11, -1, 5.05f},   // same x at the right edge: right spout
  };
  for (const auto& c : cases) {
    BottleItem* source = At(c.source);
    // The target is set by hand and only the side is chosen, so no pour runs and every case finds
    // the bottles at rest.
    source->bottleControllerRef = At(c.target);
    source->ChoseRotationPointAndDirection();
    EXPECT_FLOAT_EQ(source->dircetionMultiplier, c.multiplier) << c.source << " into " << c.target;
    EXPECT_NEAR(source->lrRotPos.x, c.spoutX, 1e-3) << c.source << " into " << c.target;
    EXPECT_NEAR(source->lrRotPos.y, At(c.target)->transform()->position().y + 2.5f, 1e-4);
    EXPECT_EQ(source->chosenRotationPoint, c.multiplier > 0 ? source->leftRotationPoint : source->rightRotationPoint);
  }
}

TEST_F(BoardPlay, AddedBottlesSwitchTheLayoutToTwoRows) {
  Play(2);
  // Five bottles fit in one row at height 0. The sixth splits them into rows at 2.0 and -3.4,
  // which moves the existing bottles as well, and the camera width follows the layout.
  Arrange({{1}, {1}, {2}, {2}, {}});
  EXPECT_FLOAT_EQ(At(0)->transform()->position().y, 0);
  ASSERT_TRUE(Board()->PdCanAddBottle());
  Board()->AddBottle();
  ASSERT_EQ(Board()->bottleList.size(), 6u);
  EXPECT_FLOAT_EQ(At(0)->transform()->position().y, 2.0f);
  EXPECT_FLOAT_EQ(At(5)->transform()->position().y, -3.4f);
  EXPECT_EQ(At(5)->numberOfColorsInBottle, 0);
  EXPECT_NEAR(CameraMgr::Instance()->bounds.size.x, 8.98f, 1e-3);
}

TEST_F(BoardPlay, BrokenDataAndSkinsAreMendedNotFollowed) {
  GameControl& board = Play(2);
  const size_t palette = board.colors.size();
  // An index two past the palette's size needs three more entries: with 10 colours, index 12 needs
  // 13.
  const engine::Color added = board.GetColor(static_cast<int>(palette) + 2);
  EXPECT_EQ(board.colors.size(), palette + 3) << "a colour past the palette adds random ones";
  EXPECT_EQ(board.GetColor(static_cast<int>(palette) + 2), added) << "and keeps them";
  EXPECT_EQ(board.GetColor(-1).a, 1.0f);
  // Growing the palette to this index would ask for two billion colours, so the call has to return
  // without adding any.
  board.GetColor(2000000000);
  EXPECT_EQ(board.colors.size(), palette + 3) << "an absurd index does not grow the palette";

  // Skin ids are not list positions: 103 below gives the template at index 2, and 150 has none.
  GamePrefs::Instance().SetShopBottleItemUse_id(150);
  EXPECT_EQ(board.GetRandomBottle(), board.bottlePrefabs.front()) << "a skin without a template uses the first";

  // Undo after a skin change reaches the bottles that replaced the poured ones.
  GamePrefs::Instance().SetShopBottleItemUse_id(103);
  Arrange({{1, 2}, {2}, {3}});
  Pour(0, 1);
  // The bottles are replaced while a pour is still on the undo stack. Withdraw works afterwards
  // only if the record leads to the bottles now in those places, not to the destroyed ones.
  board.SetBottleSkin();
  engine.RunFrame();
  EXPECT_EQ(board.skinId, 103);
  EXPECT_EQ(board.bottlePrefab, board.bottlePrefabs[2]);
  EXPECT_EQ(Layers(1), (Layers_{2, 2})) << "new bottles take over the layers";
  board.Withdraw();
  EXPECT_EQ(Layers(0), (Layers_{1, 2}));
  EXPECT_EQ(Layers(1), (Layers_{2}));
}

}  // namespace
}  // namespace board_test
