// One frame of the play scene with its play screen open, 14 bottles and two pours always under way:
// the board's, the bottles' and the screen's logic and UI, and the same frame drawn by the software
// renderer at 1080 x 1920. Targets (median): 1 ms for logic and UI, 6 ms with drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/src/registration.h"
#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/stores.h"
#include "engine/render/graphics.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_stores.h"
#include "game/data/game_prefs.h"
#include "game/puzzle/bottle_item.h"
#include "framework/ui/ui_mgr.h"
#include "game/puzzle/game_control.h"
#include "game/screens/ui_game.h"
#include "tests/engine/io/temp_folder.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
// A stored level whose list entry has 14 bottles (and no hidden layers).
constexpr int kFourteenBottleLevel = 191;

/// Two pairs of bottles that pour their two layers back and forth; the other ten keep their layers.
const std::vector<std::pair<int, int>> kPourPairs = {{0, 7}, {5, 12}};

bool Idle(const BottleItem& b) { return !b.fillIng && !b.beFillIng; }

/// Starts the next pour of each pair whose bottles are at rest, from the one holding the layers.
void KeepPouring(GameControl& board) {
  for (const auto& [a, b] : kPourPairs) {
    BottleItem* first = board.bottleList[static_cast<size_t>(a)].Get();
    BottleItem* second = board.bottleList[static_cast<size_t>(b)].Get();
    if (!Idle(*first) || !Idle(*second)) continue;
    const bool forward = first->numberOfColorsInBottle > 0;
    board.TapBottle(forward ? first : second);
    board.TapBottle(forward ? second : first);
  }
}

void SetUpBoard(GameControl& board) {
  for (size_t i = 0; i < board.bottleList.size(); ++i) {
    BottleItem* bottle = board.bottleList[i].Get();
    const bool pourer = i == 0 || i == 5;
    const bool empty = i == 7 || i == 12;
    bottle->numberOfColorsInBottle = pourer ? 2 : empty ? 0 : 4;
    for (int s = 0; s < 4; ++s) bottle->colorIndexs[static_cast<size_t>(s)] = pourer ? 1 : static_cast<int>((i + s) % 12);
    bottle->UpdateTopColorValues();
    bottle->UpDateColorsOnShader(true);
  }
}

void BM_BoardFrame(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  engine::Log::SetEnabled(false);
  engine::test::TempFolder folder;
  engine::Engine loop;
  engine::InstallTweens(loop);
  brimful::RegisterAllComponents();
  engine::Screen::SetSize(kWidth, kHeight);
  AppStores::Use(engine::Stores::Open(folder.Path()));
  std::unique_ptr<engine::Graphics> graphics;
  if (draw) {
    auto made = engine::Graphics::CreateHeadless(kWidth, kHeight);
    if (!made) {
      state.SkipWithError(made.ErrorText().c_str());
      return;
    }
    graphics = std::move(*made);
  }
  GamePrefs::Instance().SetCurLevel(kFourteenBottleLevel);
  if (!engine::SceneManager::LoadNow(GameControl::kSceneName)) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  loop.RunFrame();
  GameControl* board = GameControl::instance();
  if (!board || board->bottleList.size() != 14) {
    state.SkipWithError("the level did not build 14 bottles");
    return;
  }
  if (UIMgr::GetState<UIGame>() != EViewState::Open) {
    state.SkipWithError("the play screen is not open");
    return;
  }
  SetUpBoard(*board);
  KeepPouring(*board);
  loop.RunFrames(30);  // both pours are under way; textures and liquid profiles are made
  for (auto _ : state) {
    KeepPouring(*board);
    loop.RunFrame();
  }
  int pouring = 0;
  for (const auto& b : board->bottleList) pouring += b->fillIng ? 1 : 0;
  state.counters["pouring"] = pouring;
  engine::SceneManager::Reset();
  AppStores::Use(nullptr);
}
BENCHMARK(BM_BoardFrame)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
