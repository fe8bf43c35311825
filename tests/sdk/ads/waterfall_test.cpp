// The waterfall on the virtual clock: the test-772 record of the install's buy channel, modules in
// server order, five seconds each, a fresh pass a second after an exhausted one, a late fill that
// still makes an advert ready, and no SDK started for modules of no network it has.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads_fixture.h"
#include "sdk/ads/ab772.h"
#include "sdk/ads/ad_prefs.h"
#include "tests/framework/core/log_capture.h"

namespace sdk_testing {
namespace {

using host::AdOutcome;

// Scripts how the two rewarded networks answer, then checks when each is asked. The scripts go
// into `profile` before SetUpAdverts, which starts the phone with it and returns as loading
// begins, so the seconds in each test count from the first MAX load. Progress is read from the
// host's event log and from IsRewardAdReady.
class WaterfallTest : public AdsTest {
 protected:
  /// The rewarded loads the host has seen so far.
  std::vector<std::string> RewardLoads() const {
    std::vector<std::string> loads;
    for (const std::string& load : Loads()) {
      // Interstitial loads go to the same log, so they are filtered out to keep the counts and the
      // order about the rewarded pass.
      if (load == "max:max-11" || load == "ironsource:rewarded") loads.push_back(load);
    }
    return loads;
  }
};

TEST_F(WaterfallTest, FirstNetworkWithoutFillPassesToTheSecond) {
  profile.max.units["max-11"] = Behaviour(AdOutcome::Fail, 1.0);
  profile.ironSource.units["rewarded"] = Behaviour(AdOutcome::Fill, 1.0);
  ASSERT_TRUE(SetUpAdverts());
  EXPECT_EQ(RewardLoads(), (std::vector<std::string>{"max:max-11"})) << "MAX sorts first";
  Run(0.9);
  EXPECT_EQ(RewardLoads().size(), 1u) << "the second module waits for the first's answer";
  Run(0.3);
  EXPECT_EQ(RewardLoads(), (std::vector<std::string>{"max:max-11", "ironsource:rewarded"}));
  EXPECT_FALSE(mgr->IsRewardAdReady());
  // IronSource was asked at about 1.0 s and fills a second later, at about 2.0 s; the clock now
  // reaches 2.4 s.
  Run(1.2);
  EXPECT_TRUE(mgr->IsRewardAdReady()) << "IronSource filled";
  // Three seconds is longer than the one-second restart wait, so an unwanted new pass would show
  // up.
  Run(3);
  EXPECT_EQ(RewardLoads().size(), 2u) << "a ready kind is not loaded again";
}

TEST_F(WaterfallTest, EachModuleGetsFiveSecondsThenTheNext) {
  // A silent network never answers, so the deadline alone can move the pass on.
  profile.max.units["max-11"] = Behaviour(AdOutcome::Silent, 0);
  profile.ironSource.units["rewarded"] = Behaviour(AdOutcome::Fill, 1.0);
  ASSERT_TRUE(SetUpAdverts());
  Run(4.9);
  EXPECT_EQ(RewardLoads().size(), 1u) << "still within the first module's five seconds";
  Run(0.2);
  EXPECT_EQ(RewardLoads(), (std::vector<std::string>{"max:max-11", "ironsource:rewarded"}));
  Run(1.1);
  EXPECT_TRUE(mgr->IsRewardAdReady());
}

TEST_F(WaterfallTest, AnExhaustedPassStartsAgainAfterOneSecond) {
  profile.max.units["max-11"] = Behaviour(AdOutcome::Fail, 1.0);
  profile.ironSource.units["rewarded"] = Behaviour(AdOutcome::Fail, 1.0);
  ASSERT_TRUE(SetUpAdverts());
  // The failures come at about 1.0 s and 2.0 s, so the restart is due at about 3.0 s: the checks
  // at 2.9 s and 3.2 s lie on either side of it.
  Run(2.1);
  EXPECT_EQ(RewardLoads().size(), 2u) << "both modules failed: the pass is over";
  Run(0.8);
  EXPECT_EQ(RewardLoads().size(), 2u) << "the restart waits a second";
  Run(0.3);
  EXPECT_EQ(RewardLoads(), (std::vector<std::string>{"max:max-11", "ironsource:rewarded", "max:max-11"}));
  EXPECT_FALSE(mgr->IsRewardAdReady());
}

TEST_F(WaterfallTest, AFillAfterTheDeadlineStillMakesAnAdvertReadyAndIsRecordedAsTimedOut) {
  profile.max.units["max-11"] = Behaviour(AdOutcome::Fill, 7.0);
  // With IronSource silent, only the late MAX fill can make an advert ready.
  profile.ironSource.units["rewarded"] = Behaviour(AdOutcome::Silent, 0);
  StartUploader();
  ASSERT_TRUE(SetUpAdverts());
  Run(5.2);
  EXPECT_EQ(RewardLoads().size(), 2u) << "MAX timed out, IronSource tried";
  EXPECT_FALSE(mgr->IsRewardAdReady());
  Run(2.0);
  EXPECT_TRUE(mgr->IsRewardAdReady()) << "the late MAX fill counts";

  std::vector<engine::Json> late;
  PumpUntil([&] {
    // Records() returns the whole list on each poll, so the earlier matches are cleared to avoid
    // counting them twice.
    late.clear();
    for (const engine::Json& r : Records()) {
      if (r.value("pt", "") == "max-11" && r.value("se", "") != "ad_requst") late.push_back(r);
    }
    return late.size() >= 2;
  });
  ASSERT_EQ(late.size(), 2u);
  EXPECT_EQ(late[0]["se"], "re_duration");
  EXPECT_EQ(late[1]["se"], "ad_requst_re");
  EXPECT_EQ(late[1]["sr"], "-2") << "answered after its time-out";
  EXPECT_EQ(late[1]["at"], "id#max-11#0.002:USD");
  EXPECT_EQ(late[1]["ap"], "11") << "the virtual id";
}

TEST_F(WaterfallTest, AnAnswerWithoutModulesStartsNoSdk) {
  // The backend answers virtual id 0 with an empty list: nothing to load, no SDK to start.
  ASSERT_FALSE(SetUpAdverts(R"([{"reward_virtual_id": 0, "ad_config": []}])"));
  // SetUpAdverts also returns false when no answer comes, but its own expectation then fails, so a
  // passing test means the manager really answered false.
  EXPECT_FALSE(mgr->IsInitialized());
  EXPECT_TRUE(Loads().empty());
}

TEST_F(WaterfallTest, AdMobOnlyModulesStartNoSdkAndLoadNothing) {
  framework_testing::LogCapture log;
  // The service refuses virtual id -1, so the app-open kind takes the built-in list: AdMob only.
  ASSERT_FALSE(SetUpAdverts(
      R"([{"reward_virtual_id": 0, "ad_config": [{"ad_type": "open", "ad_switch": "1", "ad_virtual_id": -1}]}])"));
  EXPECT_TRUE(std::any_of(log.others.begin(), log.others.end(), [](const std::string& line) {
    return line.find("module service failed for -1; local list") != std::string::npos;
  })) << "the built-in list was taken";
  EXPECT_FALSE(mgr->IsInitialized());
  EXPECT_TRUE(Loads().empty());
  for (const engine::Json& line : device->events().Lines()) {
    EXPECT_FALSE(line["event"] == "start" && line["source"] != "host") << "an SDK was started: " << line.dump();
  }
  EXPECT_FALSE(KilnSDK::Ad::AdPrefs::Instance().HasLastAppOpenAdData()) << "no unit was set up";
}

TEST(Record772Test, TheBuyChannelsRecordElseTheDefaultElseTheFirst) {
  constexpr const char* kFbAndDefault = R"([{"utm_source": "fb"}, {"utm_source": "default"}])";
  const struct {
    const char* records;
    const char* buyChannel;
    const char* chosen;
  } cases[] = {
      {kFbAndDefault, "fb", "fb"},
      {kFbAndDefault, "unknown_buychannel", "default"},
      {kFbAndDefault, "", "default"},
      {R"([{"utm_source": "default"}, {"utm_source": "FB"}])", "fb", "FB"},
      {R"([{"utm_source": "x"}, {"utm_source": "y"}])", "fb", "x"},
      {R"([{"utm_source": "x"}])", "fb", "x"},
  };
  for (const auto& c : cases) {
    const std::vector<KilnSDK::Ad::AB772> records = KilnSDK::Ad::AB772::ParseList(c.records);
    const KilnSDK::Ad::AB772* chosen = KilnSDK::Ad::AB772::Choose(records, c.buyChannel);
    ASSERT_NE(chosen, nullptr) << c.records;
    EXPECT_EQ(chosen->utm_source, c.chosen) << c.records << " for \"" << c.buyChannel << '"';
  }
}

}  // namespace
}  // namespace sdk_testing
