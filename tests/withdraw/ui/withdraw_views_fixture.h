#pragma once
// The withdraw screens over the real engine: the view manager on a 540 x 960 screen (drawn off-screen
// when a test saves pictures), the withdraw tables and messages as the build ships them, a fresh
// preference store, a wall clock the test moves and a face that keeps every analytics record.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/io/stores.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/app_face.h"
#include "framework/core/app_stores.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "tests/framework/ui/side_game_views_fixture.h"
#include "withdraw/card_cfg.h"
#include "withdraw/currency_cfg.h"
#include "withdraw/order_cfg.h"
#include "withdraw/registration.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_prefs.h"

namespace withdraw_views_testing {

struct Record {
  std::string operationCode, entrance, tab;
  bool operator==(const Record&) const = default;
};

using framework_testing::DataTable;

class MessageFace : public Common::IAppFace {
 public:
  MessageFace() {
    for (const auto& row : engine::Json::parse(DataTable("MessageCfg"))) {
      messages[row["key"].get<std::string>()] = row["message"].get<std::string>();
    }
  }
  void WatchVideo(std::function<void(bool)> callback, const std::string&, const std::string&) override { callback(true); }
  void ShowBanner(bool) override {}
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab, const std::string&,
              const std::string&) override {
    records.push_back({operationCode, entrance, tab});
  }
  std::string GetLanguageMessage(const std::string& key) override {
    const auto found = messages.find(key);
    return found == messages.end() ? "" : found->second;
  }
  std::string GetLanguage() override { return "English"; }

  std::map<std::string, std::string> messages;
  std::vector<Record> records;
};

class WithdrawViewsTest : public framework_testing::SideGameViewsTest {
 protected:
  static constexpr std::int64_t kStart = 1'700'000'000'000;

  explicit WithdrawViewsTest(bool draw = false) {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    // The wall clock runs with the engine's time; moving nowUtc jumps it, as time the game was not running.
    engine::WallClock::SetUtcSource(
        [this] { return nowUtc + static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000); });
    engine::WallClock::SetZoneOffset(0);
    Common::AppFace::Self().AssembleAppFace(face);
    engine::Random::Shared().InitState(3);
    OpenScreen(draw);
    framework_testing::RegisterSideGameComponentsOnce<WithdrawComponent::RegisterWithdrawComponents>();
    engine::InstallTweens(engine);
    ConfigMgr& tables = ConfigMgr::Instance();
    tables.InitCoinfig<WithdrawComponent::CardCfg>(DataTable("CardCfg"));
    tables.InitCoinfig<WithdrawComponent::CurrencyCfg>(DataTable("CurrencyCfg"));
    tables.InitCoinfig<WithdrawComponent::TaskCfg>(DataTable("TaskCfg"));
    tables.InitCoinfig<WithdrawComponent::OrderCfg>(DataTable("OrderCfg"));
    Controller().Init(1);
    Controller().Campaign.clear();
    Controller().SetCoin(0);
    Controller().SetGem(0);
    Prefs().InitProcessing();
    OpenManager();
  }
  ~WithdrawViewsTest() override {
    CloseManager();
    Common::AppFace::Self().AssembleAppFace(nullptr);
    engine::WallClock::SetUtcSource(nullptr);
    engine::WallClock::SetZoneOffset(std::nullopt);
    AppStores::Use(nullptr);
  }

  static WithdrawComponent::WithdrawController& Controller() { return WithdrawComponent::WithdrawController::Instance(); }
  static WithdrawComponent::WithdrawPrefs& Prefs() { return WithdrawComponent::WithdrawPrefs::Instance(); }

  /// Lets time run in the game; long waits in half-second steps.
  void Pass(double seconds) {
    if (seconds > 5) engine.SetVirtualFrameStep(0.5);
    engine.RunSeconds(seconds);
    engine.SetVirtualFrameStep(1.0 / 60.0);
  }
  static std::int64_t Now() { return WithdrawComponent::WithdrawPrefs::Now(); }
  std::int64_t nowUtc = kStart;
  std::shared_ptr<MessageFace> face = std::make_shared<MessageFace>();
};

}  // namespace withdraw_views_testing
