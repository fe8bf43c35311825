#pragma once
// A prize model over a fresh encrypted store, tables given by each test, a seeded random source and
// a face that keeps every analytics record and reports the language a test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/io/stores.h"
#include "framework/core/app_face.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_prizes_prefs.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_message_cfg.h"
#include "prizes/stage_cfgs.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"

namespace prize_testing {

struct Record {
  std::string operationCode;
  std::string entrance;
  std::string tab;
  bool operator==(const Record&) const = default;
};

class RecordingFace : public Common::IAppFace {
 public:
  void WatchVideo(std::function<void(bool)> callback, const std::string&, const std::string&) override {
    callback(false);
  }
  void ShowBanner(bool) override {}
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
              const std::string&, const std::string&) override {
    records.push_back({operationCode, entrance, tab});
  }
  std::string GetLanguageMessage(const std::string&) override { return ""; }
  std::string GetLanguage() override { return language; }

  std::vector<Record> records;
  std::string language = "English";
};

class PrizeTest : public ::testing::Test {
 protected:
  PrizeTest() {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    Common::AppFace::Self().AssembleAppFace(face);
    engine::Random::Shared().InitState(11);
    // Two prizes and the mystic piece, all with a target of 1; three stages at 0, 30 and 60 %.
    SetPrizes(R"([{"key": 101, "type": 1, "weight": [10, 20, 30], "param1": 1, "rewardNum": 1, "icon": "img_a", "name": 301},
                  {"key": 102, "type": 2, "weight": [10, 20, 30], "param1": 1, "rewardNum": 5, "icon": "img_b", "name": 302},
                  {"key": 2001, "type": 1, "weight": [0, 0, 0], "param1": 1, "rewardNum": 1, "icon": "img_m", "name": 303}])");
    ConfigMgr::Instance().InitCoinfig<PrizeGame::Data::PuzzleStageCfg>(
        R"([{"id": 1, "stage": 0}, {"id": 2, "stage": 0.3}, {"id": 3, "stage": 0.6}])");
    // Below half of the target every piece is 0.1, from half on every piece is 0.2.
    ConfigMgr::Instance().InitCoinfig<PrizeGame::Data::PuzzleWeightCfg>(
        R"([{"id": 1, "stage": 0, "weight": [1, 0]}, {"id": 2, "stage": 0.5, "weight": [0, 1]}])");
    ConfigMgr::Instance().InitCoinfig<PrizeGame::Data::RewardStageCfg>(
        R"([{"id": 1, "stage": 0.1}, {"id": 2, "stage": 0.2}])");
    ConfigMgr::Instance().InitCoinfig<PrizeGame::Data::PuzzleMessageCfg>(
        R"([{"key": 301, "message": "Phone", "cn_sc": "手机", "cn_tr": "手機", "de": "Handy", "ir": "Gooshi"},
            {"key": 302, "message": "Card"}, {"key": 303, "message": "Bottle"}])");
  }
  ~PrizeTest() override {
    Common::AppFace::Self().AssembleAppFace(nullptr);
    AppStores::Use(nullptr);
  }

  static void SetPrizes(const char* json) { ConfigMgr::Instance().InitCoinfig<PrizeGame::Data::PuzzleCfg>(json); }

  /// The bag amount of one goods id, or -1 when the bag has no entry of it.
  double BagAmount(int goodsId) const {
    for (const auto& entry : model.bagGoodsInfos) {
      if (entry->GoodsId == goodsId) return entry->GoodsNum;
    }
    return -1;
  }
  static std::vector<int> Ids(const PrizeGame::PuzzleInfoList& pieces) {
    std::vector<int> ids;
    for (const auto& piece : pieces) ids.push_back(piece->GoodsId);
    return ids;
  }

  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  std::shared_ptr<RecordingFace> face = std::make_shared<RecordingFace>();
  PrizeGame::PrizesModel model;
};

}  // namespace prize_testing
