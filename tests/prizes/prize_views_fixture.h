#pragma once
// The prize views over the real engine: the view manager on a 540 x 960 screen (drawn off-screen on
// request), the prize tables as the build ships them, a fresh encrypted store, a seeded random source
// and a framework face whose rewarded videos succeed or fail as the test says.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_face.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_message_cfg.h"
#include "prizes/puzzle_prizes_prefs.h"
#include "prizes/registration.h"
#include "prizes/stage_cfgs.h"
#include "tests/framework/ui/side_game_views_fixture.h"

namespace prize_views_testing {

struct Record {
  std::string operationCode, tab;
  bool operator==(const Record&) const = default;
};

class VideoFace : public Common::IAppFace {
 public:
  void WatchVideo(std::function<void(bool)> callback, const std::string& tab, const std::string&) override {
    videos.push_back(tab);
    callback(videoSucceeds);
  }
  void ShowBanner(bool) override {}
  void Upload(const std::string& operationCode, const std::string&, const std::string& tab, const std::string&,
              const std::string&) override {
    records.push_back({operationCode, tab});
  }
  std::string GetLanguageMessage(const std::string& key) override { return key; }
  std::string GetLanguage() override { return "English"; }

  bool videoSucceeds = true;
  std::vector<std::string> videos;
  std::vector<Record> records;
};

using framework_testing::DataTable;

class PrizeViewsTest : public framework_testing::SideGameViewsTest {
 protected:
  /// With `draw` the frames are drawn off-screen so the test can save them.
  explicit PrizeViewsTest(bool draw = false) {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    Common::AppFace::Self().AssembleAppFace(face);
    engine::Random::Shared().InitState(5);
    OpenScreen(draw);
    framework_testing::RegisterSideGameComponentsOnce<PrizeGame::RegisterPrizeComponents>();
    engine::InstallTweens(engine);
    LoadTables();
    ResetModel();
    OpenManager();
  }
  ~PrizeViewsTest() override {
    CloseManager();
    Common::AppFace::Self().AssembleAppFace(nullptr);
    AppStores::Use(nullptr);
  }

  static void LoadTables() {
    ConfigMgr& tables = ConfigMgr::Instance();
    tables.InitCoinfig<PrizeGame::Data::PuzzleCfg>(DataTable("PuzzleCfg"));
    tables.InitCoinfig<PrizeGame::Data::PuzzleMessageCfg>(DataTable("PuzzleMessageCfg"));
    tables.InitCoinfig<PrizeGame::Data::PuzzleStageCfg>(DataTable("PuzzleStageCfg"));
    tables.InitCoinfig<PrizeGame::Data::PuzzleWeightCfg>(DataTable("PuzzleWeightCfg"));
    tables.InitCoinfig<PrizeGame::Data::RewardStageCfg>(DataTable("RewardStageCfg"));
  }
  /// The model as a fresh run has it before it reads the store.
  static void ResetModel() {
    PrizeGame::PrizesModel& model = PrizeGame::PrizesModel::Instance();
    model.bagGoodsInfos.clear();
    model.bubbleInfos.clear();
    model.spinInfos.clear();
    model.bubbleInfo = nullptr;
    model.FirstLuckyBubble.clear();
    model.SetMysticPuzzle({PrizeGame::PrizesModel::kMysticGoodsId});
    model.InitPrizesModel([](int goodsId, int amount) { Rewards().push_back({goodsId, amount}); });
    Rewards().clear();
  }
  static std::vector<std::pair<int, int>>& Rewards() {
    static std::vector<std::pair<int, int>> given;
    return given;
  }
  /// Lets `seconds` pass in steps of a second, for waits of minutes and hours.
  void Wait(double seconds) {
    engine.SetVirtualFrameStep(1.0);
    engine.RunSeconds(seconds);
    engine.SetVirtualFrameStep(1.0 / 60.0);
  }
  static PrizeGame::PrizesModel& Model() { return PrizeGame::PrizesModel::Instance(); }

  std::shared_ptr<VideoFace> face = std::make_shared<VideoFace>();
};

}  // namespace prize_views_testing
