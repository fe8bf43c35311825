#pragma once
// The prize views over the real engine: a 1080 x 1920 screen drawn off-screen, the view manager,
// the prize tables as the build ships them, a fresh encrypted store, a seeded random source and a
// framework face whose rewarded videos succeed or fail as the test says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/io/stores.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/tween/registration.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/registration.h"
#include "framework/core/app_face.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/registration.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_message_cfg.h"
#include "prizes/puzzle_prizes_prefs.h"
#include "prizes/registration.h"
#include "prizes/stage_cfgs.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"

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

/// A shipped table's text, read from the repository's data folder.
inline std::string DataTable(const std::string& name) {
  std::ifstream in("data/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void RegisterOnce() {
  static const bool done = [] {
    engine::RegisterRenderComponents();
    engine::RegisterTweenComponents();
    engine::RegisterUiComponents();
    RegisterFrameworkComponents();
    PrizeGame::RegisterPrizeComponents();
    return true;
  }();
  (void)done;
}

class PrizeViewsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;

  /// With `draw` the frames are drawn off-screen so the test can save them.
  explicit PrizeViewsTest(bool draw = false) {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    Common::AppFace::Self().AssembleAppFace(face);
    engine::Random::Shared().InitState(5);
    if (draw) {
      auto created = engine::Graphics::CreateHeadless(kWidth, kHeight);
      EXPECT_TRUE(created.Ok()) << created.ErrorText();
      if (created.Ok()) graphics = std::move(*created);
    } else {
      engine::Screen::SetSize(kWidth, kHeight);
    }
    engine::Screen::SetSafeArea({0, 0, kWidth, kHeight});
    RegisterOnce();
    engine::InstallTweens(engine);
    LoadTables();
    ResetModel();
    auto prefab = engine::Template::Load("Common/UI/UIMgr");
    EXPECT_TRUE(prefab.Ok()) << prefab.ErrorText();
    if (prefab.Ok()) manager = *engine::Instantiate(**prefab);
    engine.RunFrame();
  }
  ~PrizeViewsTest() override {
    engine::GameObject::Destroy(manager);
    engine.RunFrame();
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
  static void Click(const std::shared_ptr<IView>& view, const std::string& path) {
    UIButton* button = At<UIButton>(view, path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->onClick()) << path;
    button->onClick()(*button);
  }
  /// Saves the frame under the build folder's screenshots/ for review.
  void Screenshot(const std::string& name) {
    if (!graphics) return;
    engine.RunFrame();
    const char* generated = std::getenv("BRIMFUL_GENERATED");
    const std::filesystem::path dir =
        (generated ? std::filesystem::path(generated).parent_path() : std::filesystem::path(".")) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(graphics->SavePng((dir / (name + ".png")).string()).Ok()) << name;
  }

  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  engine::Engine engine;
  std::unique_ptr<engine::Graphics> graphics;
  std::shared_ptr<VideoFace> face = std::make_shared<VideoFace>();
  engine::GameObject* manager = nullptr;
};

}  // namespace prize_views_testing
