// The advert milestones: rewarded videos and interstitials shown by the real waterfall manager on the
// simulated phone raise one play count, and each milestone count sends its attribution event once.
// The manager is a run-wide singleton bound to this phone, so the story runs in a child process.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/data/game_prefs.h"
#include "game/flow/game_mgr.h"
#include "host/sdk/firebase_sdk.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace {

using sdk_testing::FlowAdMgr;

// Rewarded modules of virtual id 11, interstitials of 12 from level 1 on with no interval.
constexpr const char* kAdverts = R"([{"reward_virtual_id": 11, "utm_source": "default", "ad_config": [
  {"ad_type": "inter", "ad_switch": "1", "ad_virtual_id": 12, "ad_finish_show": 0, "ad_split": 0}]}])";

class AdvertMilestoneTest : public sdk_testing::AdsTest {
 protected:
  /// Plays four videos and five interstitials; exits 0 when the milestones 1, 3, 5 and 7 went out
  /// once each and nothing else did.
  void PlayNineAdverts() {
    Start(profile);
    FlowAdMgr& adverts = FlowAdMgr::Instance();
    bool setUp = false;
    adverts.InitWith772(kAdverts, ModulesApi(), nullptr, [&](bool) { setUp = true; }, false, false);
    if (!PumpUntil([&] { return setUp; })) Fail("the advert set-up never answered");
    engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
    Run(0.1);
    GameMgr& manager = *GameMgr::instance();
    for (int i = 0; i < 9; ++i) {
      const bool video = i < 4;
      if (!PumpUntil([&] { return video ? adverts.IsRewardAdReady() : adverts.IsInterAdReady(); })) {
        Fail("advert " + std::to_string(i) + " never loaded");
      }
      bool answered = false, shown = false;
      if (video) {
        manager.WatchVideo([&](bool ok, int) { answered = true, shown = ok; }, "add_bottle");
      } else {
        manager.ShowInterAd("reset", [&](bool ok) { answered = true, shown = ok; });
      }
      for (int s = 0; s < 20 && !answered; ++s) Run(0.5);
      if (!answered || !shown) Fail("advert " + std::to_string(i) + " was not shown");
      Run(1);  // the next one loads after the close
    }
    std::vector<std::string> milestones;
    for (const host::FirebaseEvent& event : device->firebase().loggedEvents()) {
      if (event.name.starts_with("int_reward_")) milestones.push_back(event.name);
    }
    const std::vector<std::string> expected = {"int_reward_1", "int_reward_3", "int_reward_5", "int_reward_7"};
    if (milestones != expected) {
      std::string seen;
      for (const std::string& name : milestones) seen += name + " ";
      Fail("milestones sent: " + seen);
    }
    if (GamePrefs::Instance().PlayAdsIntTimes() != 9) Fail("the play count is not 9");
    EndStory(0);
  }

  [[noreturn]] void Fail(const std::string& why) { EndStory(1, why); }
};

TEST_F(AdvertMilestoneTest, NinePlaysSendTheMilestonesOneThreeFiveAndSevenOnceEach) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayNineAdverts(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
