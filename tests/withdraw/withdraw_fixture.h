/*
 * Sets up a withdraw component whose store, tables, time and analytics are under the test's
 * control. The constructor puts a store in a temporary folder, a clock and a recording face into
 * the global services before the tables are loaded, and the destructor takes them out again. Tests
 * then shape state from two sides: through WithdrawPrefs, or by writing the stored entries
 * directly to reach a point without playing up to it. Wall time follows nowUtc and virtual time
 * follows the engine's runs; the two are independent unless a test joins them.
 */
#pragma once
// A withdraw component over a fresh preference store, tables given by each test, a wall clock the
// test moves, the engine's virtual clock and a face that keeps every analytics record.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/wall_clock.h"
#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "framework/core/app_face.h"
#include "framework/core/app_stores.h"
#include "framework/core/config_mgr.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"
#include "withdraw/card_cfg.h"
#include "withdraw/order_cfg.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_prefs.h"

namespace withdraw_testing {

struct Record {
  std::string operationCode;
  std::string entrance;
  bool operator==(const Record&) const = default;
};

class RecordingFace : public Common::IAppFace {
 public:
  void WatchVideo(std::function<void(bool)> callback, const std::string&, const std::string&) override {
    callback(false);
  }
  void ShowBanner(bool) override {}
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string&, const std::string&,
              const std::string&) override {
    // Keeps the code and the first argument after it; the other three are dropped, so tests cannot
    // tell records apart by them.
    records.push_back({operationCode, entrance});
  }
  std::string GetLanguageMessage(const std::string&) override { return ""; }
  std::string GetLanguage() override { return "English"; }

  std::vector<Record> records;
};

class WithdrawTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kStart = 1'700'000'000'000;  // a wall-clock time in ms

  WithdrawTest() {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    // Reads nowUtc at each call, so assigning it moves the clock. The source points into this
    // fixture and has to be unset in the destructor.
    engine::WallClock::SetUtcSource([this] { return nowUtc; });
    engine::WallClock::SetZoneOffset(0);
    Common::AppFace::Self().AssembleAppFace(face);
    // A fixed seed makes each test draw the same random numbers on each run.
    engine::Random::Shared().InitState(7);
    // Two cards of each balance kind and four tasks, unless a test sets others.
    SetCards(R"([{"id": 1, "price": 5, "moneyType": 1, "need": 500},
                 {"id": 2, "price": 5, "moneyType": 2, "need": 5},
                 {"id": 3, "price": 10, "moneyType": 1, "need": 1000},
                 {"id": 4, "price": 10, "moneyType": 2, "need": 10}])");
    SetTasks({{1, 10, 600}, {2, 20, 600}, {3, 30, 600}, {4, 40, 600}});
    SetStages(R"([{"id": 1, "stage": 5000, "time": 60, "deliveryNumMin": 10, "deliveryNumMax": 20},
                  {"id": 2, "stage": 0, "time": 0, "deliveryNumMin": 0, "deliveryNumMax": 0}])");
  }
  ~WithdrawTest() override {
    Common::AppFace::Self().AssembleAppFace(nullptr);
    engine::WallClock::SetUtcSource(nullptr);
    engine::WallClock::SetZoneOffset(std::nullopt);
    AppStores::Use(nullptr);
  }

  struct Task {
    int id;
    int need;
    int timeLimit;
  };
  static void SetCards(const char* json) { ConfigMgr::Instance().InitCoinfig<WithdrawComponent::CardCfg>(json); }
  static void SetStages(const char* json) { ConfigMgr::Instance().InitCoinfig<WithdrawComponent::OrderCfg>(json); }
  static void SetTasks(const std::vector<Task>& tasks) {
    std::string json = "[";
    for (const Task& task : tasks) {
      // The opening bracket alone has size 1, so a comma is written before each task but the
      // first; an empty list gives [].
      if (json.size() > 1) json += ",";
      json += "{\"id\":" + std::to_string(task.id) + ",\"need\":" + std::to_string(task.need) +
              ",\"timeLimit\":" + std::to_string(task.timeLimit) + "}";
    }
    ConfigMgr::Instance().InitCoinfig<WithdrawComponent::TaskCfg>(json + "]");
  }

  static WithdrawComponent::WithdrawPrefs& Prefs() { return WithdrawComponent::WithdrawPrefs::Instance(); }
  static engine::PreferenceStore& Raw() { return AppStores::Preferences(); }
  /// Gives a card a task claimed at `startTime` without going through the stack.
  static void Hold(int card, int task, std::int64_t startTime = kStart) {
    // The free stack is not told, so it must be filled after this, by InitTaskQueue or the
    // manager's start-up, or the id could be handed out a second time.
    Prefs().SaveWithDrawTask({card, task, startTime, 0});
  }
  /// The free task ids, top first.
  static std::vector<int> StackTopFirst() {
    // The top is the vector's back, so reading it in reverse gives the top first.
    const std::vector<int>& stack = Prefs().TaskStack_UnAccept();
    return {stack.rbegin(), stack.rend()};
  }
  /// Starts a card's queue at `number` with its last step at `lastStep`.
  static void SetQueue(int card, int number, std::int64_t lastStep) {
    Raw().SetInt("withdraw_task_processing_" + std::to_string(card), number);
    // Milliseconds such as 1700000000000 do not fit a 32-bit int, so the step time is stored as
    // text.
    Raw().SetString("withdraw_task_Update_LastTime_" + std::to_string(card), std::to_string(lastStep));
  }
  static std::string LastStepText(int card) {
    return Raw().GetString("withdraw_task_Update_LastTime_" + std::to_string(card), "");
  }

  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  engine::Engine engine;
  std::int64_t nowUtc = kStart;
  std::shared_ptr<RecordingFace> face = std::make_shared<RecordingFace>();
};

}  // namespace withdraw_testing
