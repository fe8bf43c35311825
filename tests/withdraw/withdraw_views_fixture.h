/*
 * Every test gets its own world: the constructor puts a store, clock, app face, random seed and
 * config tables into process-wide holders, then loads the view manager, and the destructor takes
 * it apart again. Stores, clock and face go in before the controller and preferences are
 * initialised. A test then moves time with Pass, finds objects with At, presses them with Click
 * and compares what the face recorded. A drawing fixture also saves pictures through Screenshot.
 */
#pragma once
// The withdraw screens over the real engine: the view manager on a 540 x 960 screen (drawn off-screen
// when a test saves pictures), the withdraw tables and messages as the build ships them, a fresh
// preference store, a wall clock the test moves and a face that keeps every analytics record.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/wall_clock.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/stores.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/tween/registration.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/registration.h"
#include "framework/core/app_face.h"
#include "framework/core/app_stores.h"
#include "framework/core/config_mgr.h"
#include "framework/registration.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"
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
  // Lets a test compare whole records, or a whole vector of them, in one expectation.
  bool operator==(const Record&) const = default;
};

/// A shipped table's text, read from the repository's data folder.
inline std::string DataTable(const std::string& name) {
  // The path is relative, so the tests must run from the repository's root. A file that does not
  // open gives an empty text here, and the trouble first shows where that text is parsed.
  std::ifstream in("data/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MessageFace : public Common::IAppFace {
 public:
  MessageFace() {
    for (const auto& row : engine::Json::parse(DataTable("MessageCfg"))) {
      // When a key occurs twice, the later row wins.
      messages[row["key"].get<std::string>()] = row["message"].get<std::string>();
    }
  }
  // Reports success inside the call itself, so whatever follows a video has already run when
  // WatchVideo returns.
  void WatchVideo(std::function<void(bool)> callback, const std::string&, const std::string&) override { callback(true); }
  void ShowBanner(bool) override {}
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab, const std::string&,
              const std::string&) override {
    // The last two arguments are dropped, so no test can check them through the records.
    records.push_back({operationCode, entrance, tab});
  }
  std::string GetLanguageMessage(const std::string& key) override {
    const auto found = messages.find(key);
    // Looking up with find keeps an unknown key from being added to the map; it reads as an empty
    // message.
    return found == messages.end() ? "" : found->second;
  }
  std::string GetLanguage() override { return "English"; }

  std::map<std::string, std::string> messages;
  std::vector<Record> records;
};

inline void RegisterOnce() {
  // The initialiser of a local static runs once per process, so the components are registered a
  // single time however many tests build the fixture.
  static const bool done = [] {
    engine::RegisterRenderComponents();
    engine::RegisterTweenComponents();
    engine::RegisterUiComponents();
    RegisterFrameworkComponents();
    WithdrawComponent::RegisterWithdrawComponents();
    return true;
  }();
  (void)done;
}

class WithdrawViewsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  // In milliseconds, like the clock source below, which adds engine seconds times 1000: at 2.5
  // engine seconds it returns 1'700'000'002'500.
  static constexpr std::int64_t kStart = 1'700'000'000'000;

  explicit WithdrawViewsTest(bool draw = false) {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    // The wall clock runs with the engine's time; moving nowUtc jumps it, as time the game was not running.
    engine::WallClock::SetUtcSource(
        [this] { return nowUtc + static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000); });
    // With no offset local time equals UTC, so results do not depend on the machine's time zone.
    engine::WallClock::SetZoneOffset(0);
    Common::AppFace::Self().AssembleAppFace(face);
    // A fixed seed repeats the same random draws for each test.
    engine::Random::Shared().InitState(3);
    if (draw) {
      auto created = engine::Graphics::CreateHeadless(kWidth, kHeight);
      // A constructor cannot use the ASSERT macros, which return. A failure is recorded here and
      // graphics stays null.
      EXPECT_TRUE(created.Ok()) << created.ErrorText();
      if (created.Ok()) graphics = std::move(*created);
    } else {
      engine::Screen::SetSize(kWidth, kHeight);
    }
    engine::Screen::SetSafeArea({0, 0, kWidth, kHeight});
    RegisterOnce();
    engine::InstallTweens(engine);
    ConfigMgr& tables = ConfigMgr::Instance();
    tables.InitCoinfig<WithdrawComponent::CardCfg>(DataTable("CardCfg"));
    tables.InitCoinfig<WithdrawComponent::CurrencyCfg>(DataTable("CurrencyCfg"));
    tables.InitCoinfig<WithdrawComponent::TaskCfg>(DataTable("TaskCfg"));
    tables.InitCoinfig<WithdrawComponent::OrderCfg>(DataTable("OrderCfg"));
    Controller().Init(1);
    // The controller is reached through Instance() and outlives one test, so campaign and balances
    // are set back to a known start.
    Controller().Campaign.clear();
    Controller().SetCoin(0);
    Controller().SetGem(0);
    Prefs().InitProcessing();
    auto prefab = engine::Template::Load("Common/UI/UIMgr");
    EXPECT_TRUE(prefab.Ok()) << prefab.ErrorText();
    if (prefab.Ok()) manager = *engine::Instantiate(**prefab);
    engine.RunFrame();
  }
  ~WithdrawViewsTest() override {
    // The manager goes first, with one more frame, while face, clock and stores are still in place
    // for anything that runs as the views are torn down.
    engine::GameObject::Destroy(manager);
    engine.RunFrame();
    Common::AppFace::Self().AssembleAppFace(nullptr);
    // The clock source captures this fixture, so it must be removed before the fixture is gone.
    engine::WallClock::SetUtcSource(nullptr);
    engine::WallClock::SetZoneOffset(std::nullopt);
    AppStores::Use(nullptr);
  }

  static WithdrawComponent::WithdrawController& Controller() { return WithdrawComponent::WithdrawController::Instance(); }
  static WithdrawComponent::WithdrawPrefs& Prefs() { return WithdrawComponent::WithdrawPrefs::Instance(); }

  /// Lets time run in the game; long waits in half-second steps.
  void Pass(double seconds) {
    // At half a second a frame, a 60-second wait takes about 120 frames instead of 3600. A wait of
    // exactly 5 seconds still uses the fine step.
    if (seconds > 5) engine.SetVirtualFrameStep(0.5);
    engine.RunSeconds(seconds);
    engine.SetVirtualFrameStep(1.0 / 60.0);
  }
  static std::int64_t Now() { return WithdrawComponent::WithdrawPrefs::Now(); }
  template <class T = engine::GameObject>
  static T* At(const std::shared_ptr<IView>& view, const std::string& path) {
    // The view must not be null; a path that leads nowhere gives null, which Click turns into a
    // test failure.
    engine::Transform* found = view->root()->Find(path);
    if (!found) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return found->gameObject();
    } else {
      return found->gameObject()->GetComponent<T>();
    }
  }
  static void Click(engine::GameObject* object) {
    // A failed ASSERT leaves only this function; the test body carries on after the click.
    ASSERT_NE(object, nullptr);
    UIButton* button = object->GetComponent<UIButton>();
    ASSERT_NE(button, nullptr) << object->name();
    ASSERT_TRUE(button->onClick()) << object->name();
    // Calls the handler directly, without pointer input or hit testing, so a button hidden behind
    // another view still reacts.
    button->onClick()(*button);
  }
  static void Click(const std::shared_ptr<IView>& view, const std::string& path) { Click(At(view, path)); }
  void Screenshot(const std::string& name) {
    // Without drawing this does nothing, so a test may call it in either mode.
    if (!graphics) return;
    // Draws a frame first so the picture shows changes made since the last one.
    engine.RunFrame();
    const char* generated = std::getenv("BRIMFUL_GENERATED");
    // With the variable set to out/generated the pictures land in out/screenshots; unset, in
    // screenshots under the working directory.
    const std::filesystem::path dir =
        (generated ? std::filesystem::path(generated).parent_path() : std::filesystem::path(".")) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(graphics->SavePng((dir / (name + ".png")).string()).Ok()) << name;
  }

  // Members are destroyed in reverse order: graphics before the engine, and this folder last,
  // after everything that may use its files.
  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  // Shares its name with the namespace; before `::` the compiler looks past objects, so
  // engine::Time still names the namespace.
  engine::Engine engine;
  std::unique_ptr<engine::Graphics> graphics;
  std::int64_t nowUtc = kStart;
  std::shared_ptr<MessageFace> face = std::make_shared<MessageFace>();
  engine::GameObject* manager = nullptr;
};

}  // namespace withdraw_views_testing
