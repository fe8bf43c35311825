// Every flow that pays or spends, stopped at each frame in which it changed the stores, then started
// again on the same stores: each payment happens at most once, no passed level is lost, and the
// balances add up against the levels passed, the chests opened, the items bought and the claims
// made. A stop is a kill (nothing after the last commit is kept) or a quit (the quit's own writes
// are kept). Each run is the real app in a child process of its own, so nothing of one run is left
// in memory for the next; the flows start on the play scene from a prepared store, with the advert
// layer set up where they watch videos.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <brimful/prefs_cipher.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/src/app_runner.h"
#include "app/src/options.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/ab/prize_unlock_ab_test.h"
#include "game/flow/app_face_mgr.h"
#include "framework/core/main_looper.h"
#include "net/core/server_prefix_cfg.h"
#include "net/services/brightmoor_web_api.h"
#include "sdk/ads/flow_ad_mgr.h"
#include "tests/engine/io/immutable_file.h"

namespace brimful {
namespace {

namespace fs = std::filesystem;
using engine::test::SetImmutable;

constexpr const char* kWin = "UIMgr/UICanvas/Dialog/UIWinLevel/Panel/";
constexpr const char* kProgress = "UIMgr/UICanvas/Other/UIWin/Panel/";
constexpr const char* kChest = "UIMgr/UICanvas/Dialog/UIChestWin/Panel/";
constexpr const char* kPlay = "UIMgr/UICanvas/Main/UIGame/Panel/";

std::string Pour(int from, int to) {
  return "tap-object GameControl/Bottle" + std::to_string(from) + "\nwait 0.4\ntap-object GameControl/Bottle" +
         std::to_string(to) + "\nwait 2.4\n";
}
std::string Tap(const std::string& path, double wait = 1.0) {
  return "tap-object " + path + "\nwait " + std::to_string(wait) + "\n";
}
// Level 1 in one pour; level 3 in four, of which the third and the fourth fill a bottle.
const std::string kLevel1 = "wait 0.8\n" + Pour(0, 1) + "wait 1.0\n";
const std::string kLevel3To3 = "wait 0.8\n" + Pour(0, 2) + Pour(1, 3) + Pour(1, 2);
const std::string kLevel3Last = Pour(0, 3) + "wait 1.0\n";

/// The stored values a ledger reads, by the names the game stores them under.
class Stored {
 public:
  explicit Stored(const fs::path& data) : stores_(engine::Stores::Open(data)) {
    prefs_ = std::make_unique<CommonPrefsMgr>([this]() -> engine::PreferenceStore& { return stores_->Preferences(); },
                                              kPrefsKey, kPrefsIv);
  }
  int Int(const std::string& key, int fallback = 0) const { return prefs_->GetInt(key, fallback); }
  float Float(const std::string& key) const { return prefs_->GetFloat(key, 0); }
  std::string Text(const std::string& key) const { return prefs_->GetString(key, ""); }
  std::string Plain(const std::string& key) const { return stores_->Preferences().GetString(key); }
  int Level() const { return Int("CurLevel", 1); }
  /// The bag's amount of one prize.
  double Bag(int goodsId) const {
    const engine::Json bag = engine::Json::parse(Text("_PuzzlePrizes_bag_goods_info_"), nullptr, false);
    double amount = 0;
    if (bag.is_array()) {
      for (const engine::Json& entry : bag) {
        if (entry.value("GoodsId", 0) == goodsId) amount += entry.value("GoodsNum", 0.0);
      }
    }
    return amount;
  }
  CommonPrefsMgr& prefs() { return *prefs_; }

 private:
  std::unique_ptr<engine::Stores> stores_;
  std::unique_ptr<CommonPrefsMgr> prefs_;
};

struct Flow {
  const char* name;
  bool cash = false;
  /// The prepared store the flow starts from.
  std::function<void(CommonPrefsMgr&)> seed;
  /// The script that plays the flow from the prepared store.
  std::string script;
  /// The script that ends the flow from a restart on `stored` ("" when nothing is left to do).
  std::function<std::string(const Stored&)> resume;
  /// What is wrong with the ledger of a stored state ("" when it adds up); `done` asks whether the
  /// flow has ended (all its payments made or, where a restart may put one off, still owed).
  std::function<std::string(const Stored&, bool done)> ledger;
  /// Switches a run needs that the play scene does not read from the store.
  std::function<void()> modes = [] {};
  /// Set-up a run needs once the app is up, after its first frame.
  std::function<void()> firstFrame = [] {};
};

// The prize puzzle open, on a level whose play scene shows its button.
void OpenPrizePuzzle(CommonPrefsMgr& p) {
  p.SetBool("PuzzlePrizesOpen", true);
  p.SetInt("CurLevel", 3);
}

void SwitchPrizesOn() { PrizeUnlockABTest::Instance().bSwitch = true; }

// What the launch and the loading screen set up before the play scene: the main-thread queue, the
// game's faces, and the advert layer from the built-in module lists (the module service's address
// answers nothing), so that videos play on the stand-in networks of the simulated phone.
void SetUpAdverts() {
  MainLooper::Instance();
  AppFaceMgr::Install();
  auto row = std::make_shared<Network::Config::ServerPrefixCfg>();
  row->SetPrefix("http://127.0.0.1:9/ads").SetApiKey("k").SetApiSecret("s").SetDesKey("bfdrya6OkBNhVzvL").SetCID(106);
  KilnSDK::Ad::FlowAdMgr::Instance().InitWith772(
      R"([{"reward_virtual_id": 11, "utm_source": "default", "ad_config": []}])",
      std::make_shared<NetLayer::BrightmoorWebApi>(row), nullptr, [](bool) {}, false, false);
}

void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }

std::string Expect(bool ok, const std::string& what) { return ok ? "" : what + "; "; }

std::string Values(const Stored& s, std::initializer_list<const char*> keys) {
  std::string out;
  for (const char* key : keys) out += std::string(key) + "=" + s.Text(key) + " ";
  return out;
}

std::vector<Flow> Flows() {
  std::vector<Flow> flows;
  const std::string prizes = "UIMgr/UICanvas/Middle/PuzzlePrizesView/Panel/Scroll View/Viewport/Content/";
  flows.push_back({"NewbieReward", true, [](CommonPrefsMgr&) {},
                   kLevel1 + Tap("UIMgr/UICanvas/Dialog/UINewbieReward/Panel/Bt"),
                   [](const Stored& s) { return s.Level() == 1 ? "full" : ""; },
                   [](const Stored& s, bool done) {
                     return Expect(s.Float("CashCount") == 50.0f * static_cast<float>(s.Level() - 1),
                                   "cash " + std::to_string(s.Float("CashCount")) + " at level " +
                                       std::to_string(s.Level())) +
                            Expect(s.Level() <= 2 && (!done || s.Level() == 2), "level " + std::to_string(s.Level()));
                   }});
  // Coin mode, level 1: the first rewards are free doubles (+20); with the full-advert flag the
  // plain reward (+10) is offered beside it.
  for (const bool plain : {false, true}) {
    const int amount = plain ? 10 : 20;
    flows.push_back({plain ? "LevelRewardPlain" : "LevelRewardDouble", false,
                     [plain](CommonPrefsMgr& p) { p.SetBool("Win_FullAdGetReward", plain); },
                     kLevel1 + Tap(std::string(kWin) + (plain ? "NoBt" : "AdBt")),
                     [](const Stored& s) { return s.Level() == 1 ? "full" : ""; },
                     [amount](const Stored& s, bool done) {
                       const int passed = s.Level() - 1;
                       return Expect(s.Int("CoinCount") == amount * passed && s.Int("WinRewardGetCount") == passed,
                                     Values(s, {"CurLevel", "CoinCount", "WinRewardGetCount"})) +
                              Expect(passed <= 1 && (!done || passed == 1), "levels passed " + std::to_string(passed));
                     }});
  }
  // Coin mode, level 3, past the free rewards: the advert double for a rewarded video (+20).
  flows.push_back({"LevelRewardVideoDouble", false,
                   [](CommonPrefsMgr& p) {
                     p.SetInt("CurLevel", 3);
                     p.SetInt("WinRewardGetCount", 2);
                   },
                   kLevel3To3 + kLevel3Last + Tap(std::string(kWin) + "AdBt", 8.0),
                   [](const Stored& s) { return s.Level() == 3 ? "full" : ""; },
                   [](const Stored& s, bool done) {
                     const int passed = s.Level() - 3;
                     return Expect(s.Int("CoinCount") == 20 * passed && s.Int("WinRewardGetCount") - 2 == passed &&
                                       s.Int("WatchVideoSucceedTimes") >= passed,
                                   Values(s, {"CurLevel", "CoinCount", "WinRewardGetCount", "WatchVideoSucceedTimes"})) +
                            Expect(passed <= 1 && (!done || passed == 1), "levels passed " + std::to_string(passed));
                   },
                   [] {}, SetUpAdverts});
  // Cash mode, level 3, past the free rewards: the advert double, its video replaced by the
  // offer-wall page (a run started on the play scene has no advert layer).
  flows.push_back({"LevelRewardAdvertDouble", true,
                   [](CommonPrefsMgr& p) {
                     p.SetInt("CurLevel", 3);
                     p.SetInt("WinRewardGetCount", 2);
                   },
                   kLevel3To3 + kLevel3Last + Tap(std::string(kWin) + "AdBt"),
                   [](const Stored& s) { return s.Level() == 3 ? "full" : ""; },
                   [](const Stored& s, bool done) {
                     const int passed = s.Level() - 3;
                     const bool paid = s.Float("CashCount") > 0 || s.Float("CardCount") > 0;
                     return Expect(s.Int("WinRewardGetCount") - 2 == passed && paid == (passed == 1),
                                   Values(s, {"CurLevel", "CashCount", "CardCount", "WinRewardGetCount"})) +
                            Expect(passed <= 1 && (!done || passed == 1), "levels passed " + std::to_string(passed));
                   },
                   [] {
                     H5ABTest& h5 = H5ABTest::Instance();
                     h5.bSwitch = true;
                     h5.link = h5.video_replace_link = "https://example.com/wall?id=";
                     h5.video_replace_2 = true;
                   }});
  // Coin mode, the sixth win: the chest's free chest pays 10 to 19 coins and spends the six wins;
  // the second chest pays as much again for a video.
  flows.push_back({"Chest", false, [](CommonPrefsMgr& p) { p.SetInt("ChestWinCount", 5); },
                   kLevel1 + Tap(std::string(kWin) + "AdBt", 1.2) + Tap(std::string(kChest) + "Item (0)", 2.0) +
                       Tap(std::string(kChest) + "AdBt", 7.0) + Tap(std::string(kChest) + "CloseBt"),
                   [](const Stored& s) { return s.Level() == 1 ? "full" : ""; },
                   [](const Stored& s, bool done) {
                     const int passed = s.Level() - 1;
                     const int count = s.Int("ChestWinCount");
                     const int spent = 5 + passed - count;  // six wins each chest showing paid
                     const int chests = s.Int("CoinCount") - 20 * passed;
                     const bool owed = passed == 1 && count >= 6;
                     const std::string state = Values(s, {"CurLevel", "ChestWinCount", "CoinCount"});
                     return Expect(passed <= 1 && (spent == 0 || spent == 6), state) +
                            Expect(spent == 0 ? chests == 0 : chests >= 10 && chests <= 2 * 19, state) +
                            Expect(!done || (passed == 1 && (spent == 6 || owed)), "the chest is lost: " + state);
                   },
                   [] {}, SetUpAdverts});
  // Cash mode, level 3 with 70 energy: the third pour fills the bar and opens the energy reward;
  // the fourth wins the level (and adds 30 more).
  const std::string energyTail = kLevel3Last + Tap(std::string(kWin) + "AdBt");
  flows.push_back({"EnergyReward", true,
                   [](CommonPrefsMgr& p) {
                     p.SetInt("CurLevel", 3);
                     p.SetInt("CurEnergy", 70);
                   },
                   kLevel3To3 + "wait 0.6\n" + Tap(std::string(kProgress) + "AdBt", 1.2) + energyTail,
                   [energyTail](const Stored& s) -> std::string {
                     if (s.Level() != 3) return "";
                     if (s.Int("ERewardGetCount") == 1) return kLevel3To3 + energyTail;
                     // The bar is full, but its bottle already counted: the last pour opens the reward.
                     if (s.Int("CurEnergyCount") >= 1) {
                       return kLevel3To3 + kLevel3Last + Tap(std::string(kProgress) + "AdBt", 1.2) +
                              Tap(std::string(kWin) + "AdBt");
                     }
                     return "full";
                   },
                   [](const Stored& s, bool done) {
                     const int passed = s.Level() - 3;
                     const int full = passed == 1 ? 2 : s.Int("CurEnergyCount");
                     const int rewards = s.Int("ERewardGetCount");
                     return Expect(s.Int("CurEnergy") + 100 * rewards == 70 + 30 * full && rewards <= 1 &&
                                       (rewards == 1) == (s.Float("CashCount") + s.Float("CardCount") > 0 || passed == 1),
                                   Values(s, {"CurLevel", "CurEnergy", "CurEnergyCount", "ERewardGetCount", "CashCount",
                                              "CardCount"})) +
                            Expect(s.Int("WinRewardGetCount") == passed && passed <= 1 && (!done || (passed == 1 && rewards == 1)),
                                   Values(s, {"CurLevel", "WinRewardGetCount", "ERewardGetCount"}));
                   }});
  // Coin mode with 250 coins: the shop sells the 200-coin bottle, and the second press puts it on.
  const std::string shopItem = "UIMgr/UICanvas/Middle/UIShop/Panel/P/BottlePanel/Layou/BottleItem 102/Bt";
  flows.push_back({"ShopPurchase", false, [](CommonPrefsMgr& p) { p.SetInt("CoinCount", 250); },
                   "wait 0.8\n" + Tap(std::string(kPlay) + "ShopBt") + Tap(shopItem) + Tap(shopItem) +
                       Tap("UIMgr/UICanvas/Middle/UIShop/Panel/P/CloseBt"),
                   [](const Stored& s) { return s.Int("ShuoItemIsBuy102") == 1 ? "" : "full"; },
                   [](const Stored& s, bool done) {
                     const bool bought = s.Int("ShuoItemIsBuy102") == 1;
                     return Expect(s.Int("CoinCount") + (bought ? 200 : 0) == 250, Values(s, {"CoinCount", "ShuoItemIsBuy102"})) +
                            Expect(!done || bought, "not bought");
                   }});
  // Cash mode, the prize puzzle open with a full prize in the bag: the prize dialog gives it out.
  flows.push_back({"PrizeClaim", true,
                   [](CommonPrefsMgr& p) {
                     p.SetString("_PuzzlePrizes_bag_goods_info_",
                                 R"([{"GoodsId":101,"GoodsNum":1.0,"GoodsType":1,"IsGained":false,"Progress":100,"GetMaxNum":1.0}])");
                     OpenPrizePuzzle(p);
                   },
                   "wait 0.8\n" + Tap(std::string(kPlay) + "ProzesBt") +
                       Tap(prizes + "prizes/Scroll View/Viewport/Content/PrizesItem/icon") +
                       Tap("UIMgr/UICanvas/Dialog/PrizesListDialog/Panel/btn_claim") +
                       Tap("UIMgr/UICanvas/Dialog/PrizesListDialog/Panel/btn_close"),
                   [](const Stored& s) { return s.Bag(101) > 0.5 ? "full" : ""; },
                   [](const Stored& s, bool done) {
                     const double bag = s.Bag(101);
                     return Expect(bag == 0.0 || bag == 1.0, "bag " + std::to_string(bag)) +
                            Expect(!done || bag == 0.0, "not given out");
                   },
                   SwitchPrizesOn});
  // Cash mode, the prize puzzle open: a bubble of the prize screen gives its piece for a video, and
  // a new offer takes its place. The six stored offers are marked by their amount.
  const std::string congratulation = "UIMgr/UICanvas/Middle/CongratulationDialog/Panel/btn_claim";
  const std::string marked = R"({"GoodsId":101,"GoodsNum":0.125,"GoodsType":1,"IsGained":false,"Progress":0,"GetMaxNum":0.0})";
  flows.push_back({"PrizeBubblePiece", true,
                   [marked](CommonPrefsMgr& p) {
                     std::string offers = "[";
                     for (int i = 0; i < 6; ++i) offers += (i ? "," : "") + marked;
                     p.SetString("_PuzzlePrizes_bubble_goods_info_", offers + "]");
                     OpenPrizePuzzle(p);
                   },
                   "wait 2.5\n" + Tap(std::string(kPlay) + "ProzesBt") + Tap(prizes + "bubble/BubbleItem1/btn_collect", 7.0) +
                       Tap(congratulation, 2.0),
                   [](const Stored& s) { return s.Bag(101) > 0 ? "" : "full"; },
                   [](const Stored& s, bool done) {
                     const engine::Json offers = engine::Json::parse(s.Text("_PuzzlePrizes_bubble_goods_info_"), nullptr, false);
                     int used = 0;
                     for (const engine::Json& offer : offers) {
                       used += offer.value("GoodsNum", 0.0) == 0.125 && !offer.value("IsGained", false) ? 0 : 1;
                     }
                     return Expect(s.Bag(101) == 0.125 * used && used <= 1,
                                   "bag " + s.Text("_PuzzlePrizes_bag_goods_info_") + " offers " +
                                       s.Text("_PuzzlePrizes_bubble_goods_info_")) +
                            Expect(!done || used == 1, "no piece");
                   },
                   SwitchPrizesOn, SetUpAdverts});
  // Cash mode, the prize puzzle open: the wheel turns for a video to a slot, whose piece goes into
  // the bag as the slot is marked taken.
  flows.push_back({"PrizeWheelPiece", true,
                   OpenPrizePuzzle,
                   "wait 2.5\n" + Tap(std::string(kPlay) + "ProzesBt") + Tap(prizes + "spin/btn_spin", 10.0) +
                       Tap(congratulation, 2.5),
                   [](const Stored& s) {
                     return s.Text("_PuzzlePrizes_spin_goods_info_").find("\"IsGained\":true") == std::string::npos ? "full"
                                                                                                                 : "";
                   },
                   [](const Stored& s, bool done) {
                     const engine::Json slots = engine::Json::parse(s.Text("_PuzzlePrizes_spin_goods_info_"), nullptr, false);
                     const engine::Json bag = engine::Json::parse(s.Text("_PuzzlePrizes_bag_goods_info_"), nullptr, false);
                     int taken = 0;
                     for (const engine::Json& slot : slots) taken += slot.value("IsGained", false) ? 1 : 0;
                     const size_t pieces = bag.is_array() ? bag.size() : 0;
                     return Expect(taken <= 1 && pieces == static_cast<size_t>(taken),
                                   "bag " + s.Text("_PuzzlePrizes_bag_goods_info_") + " slots " +
                                       s.Text("_PuzzlePrizes_spin_goods_info_")) +
                            Expect(!done || taken == 1, "no slot won");
                   },
                   SwitchPrizesOn, SetUpAdverts});
  // Cash mode, the prize puzzle open: the first flying bubble of its prize is free, and its piece
  // goes into the bag with the prize marked as having had its free bubble.
  flows.push_back({"FlyingBubblePiece", true,
                   OpenPrizePuzzle,
                   "wait 4.0\n" + Tap("UIMgr/UICanvas/Main/UIGame/Bubble", 1.0) +
                       Tap("UIMgr/UICanvas/Middle/CongratulationDialog/Panel/btn_claim", 1.5),
                   [](const Stored& s) { return s.Text("_PuzzlePrizes_lucky_bubble_info_").size() > 2 ? "" : "full"; },
                   [](const Stored& s, bool done) {
                     const engine::Json bag = engine::Json::parse(s.Text("_PuzzlePrizes_bag_goods_info_"), nullptr, false);
                     const engine::Json lucky =
                         engine::Json::parse(s.Text("_PuzzlePrizes_lucky_bubble_info_"), nullptr, false);
                     const size_t pieces = bag.is_array() ? bag.size() : 0;
                     const size_t bubbles = lucky.is_array() ? lucky.size() : 0;
                     return Expect(pieces <= 1 && pieces == bubbles,
                                   "bag " + s.Text("_PuzzlePrizes_bag_goods_info_") + " free bubbles used " +
                                       s.Text("_PuzzlePrizes_lucky_bubble_info_")) +
                            Expect(!done || pieces == 1, "no piece");
                   },
                   [] {
                     PrizeUnlockABTest& prizes = PrizeUnlockABTest::Instance();
                     prizes.bSwitch = true;
                     prizes.Duration = 3;
                     prizes.Option = 1;
                   }});
  // Cash mode with $62.50: the withdraw screen's first card ($50 of cash) is claimed with an account
  // typed into the claim dialog.
  const std::string submit = "UIMgr/UICanvas/Dialog/WithdrawSubmitView/Panel/";
  flows.push_back({"WithdrawClaim", true,
                   [](CommonPrefsMgr& p) {
                     p.SetFloat("CashCount", 62.5f);
                     p.SetInt("CurLevel", 3);
                   },
                   "wait 0.8\n" + Tap(std::string(kPlay) + "WithdrawComponentBt") +
                       Tap("UIMgr/UICanvas/Middle/WithdrawComponentView/Panel/task_scroller/Viewport/Content/"
                           "WithdrawTaskItem/Active/cashBtn") +
                       Tap(submit + "InputField", 0.3) + "type player@example.com\nwait 0.3\n" + Tap(submit + "Button"),
                   [](const Stored& s) { return s.Plain("withdraw_item_6_data").find("\"TaskId\":-1") == std::string::npos &&
                                                        !s.Plain("withdraw_item_6_data").empty()
                                                    ? ""
                                                    : "full"; },
                   [](const Stored& s, bool done) {
                     const std::string task = s.Plain("withdraw_item_6_data");
                     const bool claimed = !task.empty() && task.find("\"TaskId\":-1") == std::string::npos;
                     return Expect(s.Float("CashCount") == (claimed ? 12.5f : 62.5f),
                                   Values(s, {"CashCount"}) + " task " + task) +
                            Expect(!done || claimed, "not claimed");
                   }});
  return flows;
}

struct ChildRun {
  int status = -1;
  std::vector<int> commitFrames;
  std::string output, errors;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// One run of the app on `data` in a child process: the whole script, or stopped after frame
/// `stopAfter` by a kill (nothing more committed) or a quit (the quit's writes committed).
ChildRun RunChild(bool cash, const std::function<void()>& modes, const fs::path& data, const std::string& script,
                  std::optional<int> stopAfter, bool quit, const std::function<void()>& firstFrame = [] {}) {
  const fs::path scriptFile = data.parent_path() / "script.txt";
  const fs::path framesFile = data.parent_path() / "commits.txt";
  const fs::path errorsFile = data.parent_path() / "stderr.txt";
  const fs::path outputFile = data.parent_path() / "stdout.txt";
  std::ofstream(scriptFile) << script;
  fs::remove(framesFile);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    std::freopen(outputFile.c_str(), "w", stdout);
    std::freopen(errorsFile.c_str(), "w", stderr);
    AppStores::Use(engine::Stores::Open(data));
    GiftCardABTest::Instance().Reset0(cash);
    modes();
    Kiln2Platform::Forget();
    AppOptions o;
    o.headless = true;
    o.scene = "Game";
    o.scriptFile = scriptFile.string();
    o.dataDir = data.string();
    // A tall screen shows the whole prize screen, the wheel under the bubbles included.
    o.width = 270;
    o.height = 720;
    if (stopAfter) o.frames = *stopAfter;
    std::vector<int> frames;
    long long commits = AppStores::Get().CommitCount();
    bool started = false;
    o.afterEachFrame = [&] {
      if (!started) firstFrame();
      started = true;
      if (AppStores::Get().CommitCount() == commits) return;
      commits = AppStores::Get().CommitCount();
      frames.push_back(engine::Time::frameCount());
    };
    const int code = RunApp(o);
    std::ofstream out(framesFile);
    for (int f : frames) out << f << "\n";
    out.close();
    if (quit) AppStores::Use(nullptr);  // what a quit writes reaches the file
    std::fflush(nullptr);
    _exit(code);  // a kill: what is not committed is lost
  }
  ChildRun run;
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(framesFile);
  for (int f; in >> f;) run.commitFrames.push_back(f);
  run.output = Contents(outputFile);
  run.errors = Contents(errorsFile);
  return run;
}

class KillPoints : public ::testing::TestWithParam<Flow> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("brimful-kill-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "seed");
    Stored seed(dir / "seed" / "data");
    GetParam().seed(seed.prefs());
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A fresh copy of the prepared store.
  fs::path Fresh(const std::string& name) {
    const fs::path run = dir / name;
    fs::remove_all(run);
    fs::create_directories(run);
    fs::copy(dir / "seed" / "data", run / "data", fs::copy_options::recursive);
    return run / "data";
  }

  fs::path dir;
};

TEST_P(KillPoints, EveryStopAndRestartPaysAtMostOnceAndKeepsTheLevel) {
  const Flow& flow = GetParam();
  const fs::path reference = Fresh("reference");
  const ChildRun whole = RunChild(flow.cash, flow.modes, reference, flow.script, std::nullopt, false, flow.firstFrame);
  ASSERT_EQ(whole.status, 0) << whole.errors;
  {
    Stored done(reference);
    ASSERT_EQ(flow.ledger(done, true), "") << "the uninterrupted flow:\n" << whole.errors;
  }
  ASSERT_FALSE(whole.commitFrames.empty());
  // Stopping before a frame's commit leaves what the previous commit left, so the stops right after
  // each commit (and before the first) reach every stored state of the flow.
  std::vector<int> stops = {1};
  for (int frame : whole.commitFrames) stops.push_back(frame);
  int checked = 0;
  for (const bool quit : {false, true}) {
#ifdef __SANITIZE_ADDRESS__
    // Under the sanitizers the kills alone keep the run within minutes; the release run does both.
    if (quit) break;
#endif
    for (int stop : stops) {
      SCOPED_TRACE(std::string(quit ? "quit" : "kill") + " after frame " + std::to_string(stop));
      const fs::path data = Fresh("stop");
      const ChildRun stopped = RunChild(flow.cash, flow.modes, data, flow.script, stop, quit, flow.firstFrame);
      ASSERT_EQ(stopped.status, 0) << stopped.errors;
      std::string resume;
      {
        Stored after(data);
        ASSERT_EQ(flow.ledger(after, false), "") << "as stopped";
        resume = flow.resume(after);
      }
      const ChildRun restarted =
          RunChild(flow.cash, flow.modes, data, resume == "full" ? flow.script : resume.empty() ? "wait 1.5\n" : resume, std::nullopt, false,
                   flow.firstFrame);
      ASSERT_EQ(restarted.status, 0) << "resumed with:\n" << resume << restarted.errors;
      Stored end(data);
      ASSERT_EQ(flow.ledger(end, true), "") << "after the restart, resumed with:\n" << resume;
      ++checked;
    }
  }
  std::string frames;
  for (int frame : whole.commitFrames) frames += " " + std::to_string(frame);
  std::printf("%s: stored changes at frames%s; %d stops (kill and quit) checked, 0 double payments, 0 lost levels\n",
              flow.name, frames.c_str(), checked);
  RecordProperty("stops", checked);
}

TEST(UnkeptStore, AReadOnlyStoreInAReadOnlyFolderIsPlayedOnAndThePlayerIsToldOnce) {
  const fs::path dir = fs::temp_directory_path() / ("brimful-unkept-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "run");
  const fs::path data = dir / "run" / "data";
  {
    Stored seed(data);
    seed.prefs().SetInt("CurLevel", 8);
    seed.prefs().SetInt("CoinCount", 120);
  }
  const fs::path file = data / engine::Stores::kFileName;
  if (!SetImmutable(file, true) || !SetImmutable(data, true)) {
    SetImmutable(file, false);
    fs::remove_all(dir);
    GTEST_SKIP() << "this file system cannot make a folder read-only for every user";
  }
  // As the launch does: the engine's log is off.
  const ChildRun run = RunChild(false, [] { engine::Log::SetEnabled(false); }, data, "wait 0.5\nprint-text " + std::string(kPlay) +
                                               "Lv/LvText1\nprint-text UIMgr/UICanvas/Toast/Toast/Content/lb_message\n"
                                               "print-text " + kPlay + "Goods/Text\nwait 3\n",
                                std::nullopt, false);
  SetImmutable(data, false);
  SetImmutable(file, false);
  fs::remove_all(dir);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("LvText1 = 8\n"), std::string::npos) << "the stored level, not a new game:\n" << run.output;
  EXPECT_NE(run.output.find("Goods/Text = 120\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("lb_message = Storage is unavailable"), std::string::npos) << run.output;
  const std::string told = "progress will not be kept";
  const size_t first = run.errors.find(told);
  EXPECT_NE(first, std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find(told, first + 1), std::string::npos) << "told once:\n" << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Flows, KillPoints, ::testing::ValuesIn(Flows()),
                         [](const ::testing::TestParamInfo<Flow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brimful
