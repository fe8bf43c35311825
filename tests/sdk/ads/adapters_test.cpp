// The MAX and IronSource adapters on the phone's stand-ins: what their payloads carry, which slots
// an SDK event reaches, and the kinds each platform serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "ads_fixture.h"
#include "sdk/ads/ironsource/is_ad_platform.h"
#include "sdk/ads/max/max_ad_platform.h"

namespace sdk_testing {
namespace {

using host::AdOutcome;
using KilnSDK::Ad::AdCallbackPtr;
using KilnSDK::Ad::AdUnitPtr;
using KilnSDK::Ad::EAdType;
using KilnSDK::Ad::SDKParams;
using KilnSDK::Ad::AppLovinMax::MaxAdPlatform;
using KilnSDK::Ad::IronSourceAd::IsAdPlatform;

// Exercises each platform adapter directly, with no manager in between. A test starts the phone,
// starts a platform, gets units from InitAd, puts its callbacks in the unit's Params and then
// loads or shows, letting Settle move time on. Callbacks may come on an SDK thread, so what they
// write is atomic or locked, except where the answer is expected inside the call.
class AdaptersTest : public AdsTest {
 protected:
  /// Starts a platform and waits for its start event.
  template <class Platform>
  std::shared_ptr<Platform> Started(const std::string& key) {
    auto platform = std::make_shared<Platform>();
    platform->Init(SDKParams::Create(key));
    // The fixture gives both SDKs a start delay of 0.5 s, so 0.6 s is enough for the start event
    // to arrive.
    Settle(0.6);
    EXPECT_TRUE(platform->IsInitialized());
    return platform;
  }
  /// The payloads a load answered with, kept from whichever thread raised them.
  struct Loads {
    std::mutex mutex;
    std::vector<std::pair<bool, AdCallbackPtr>> seen;
    // The returned callback keeps a pointer to this object, so the Loads must outlive any load it
    // was given to. One object can record several loads, in the order they answer.
    KilnSDK::Ad::AdLoadEvent Record() {
      return [this](bool ok, const AdCallbackPtr& payload) {
        std::lock_guard lock(mutex);
        seen.push_back({ok, payload});
      };
    }
  };
};

TEST_F(AdaptersTest, MaxLoadPayloadsCarryTheAdInformationOrOnlyTheError) {
  profile.max.units["bad"] = Behaviour(AdOutcome::Fail, 0.2);
  profile.max.units["good"] = Behaviour(AdOutcome::Fill, 0.2);
  profile.max.units["good"].revenue = 0.5;
  Start(profile);
  auto max = Started<MaxAdPlatform>("key");
  AdUnitPtr unit = max->InitAd(EAdType::Interstitial, "");
  Loads loads;
  // One unit serves both loads; the id is changed in its Params before each. The 0.3 s wait is
  // longer than the 0.2 s answer delay, so the first load ends before the id changes.
  unit->Params()->SetAdUnitId("bad");
  max->LoadAd(unit, loads.Record());
  Settle(0.3);
  unit->Params()->SetAdUnitId("good");
  max->LoadAd(unit, loads.Record());
  Settle(0.3);
  ASSERT_EQ(loads.seen.size(), 2u);
  const auto& [failedOk, failed] = loads.seen[0];
  EXPECT_FALSE(failedOk);
  EXPECT_EQ(failed->Msg(), "No fill");
  // A failed load has no advert to describe: the unit id is absent rather than empty, and the
  // revenue stays 0.
  EXPECT_EQ(failed->AdUnitIdentifier(), std::nullopt);
  EXPECT_EQ(failed->Revenue(), 0);
  const auto& [loadedOk, loaded] = loads.seen[1];
  EXPECT_TRUE(loadedOk);
  EXPECT_EQ(loaded->PlatformName(), "appLovin");
  EXPECT_EQ(loaded->AdUnitIdentifier(), "good");
  EXPECT_EQ(loaded->DspName(), "INTER");
  EXPECT_EQ(loaded->Revenue(), 0.5);
  EXPECT_TRUE(unit->IsAdReady(nullptr)) << "ready for the unit id of its last load";
}

TEST_F(AdaptersTest, ShowingANotReadyMaxAdvertRaisesNothing) {
  Start(profile);
  auto max = Started<MaxAdPlatform>("key");
  AdUnitPtr unit = max->InitAd(EAdType::Interstitial, "none-loaded");
  std::atomic<int> displayed{0};
  // The callback ignores its success flag, so a failed display report would be counted too.
  unit->Params()->SetAdDisplayedEvent([&](bool, const AdCallbackPtr&) { ++displayed; });
  unit->ShowAd(unit->Params());
  Settle(1);
  EXPECT_EQ(displayed, 0);
}

TEST_F(AdaptersTest, ANewMaxPlatformOnAStartedSdkAnswersAtOnceWithoutConfiguration) {
  Start(profile);
  Started<MaxAdPlatform>("key");
  MaxAdPlatform second;
  bool answered = false;
  KilnSDK::Ad::SdkConfigurationPtr configuration;
  auto params = SDKParams::Create("key");
  // The event has to be set before Init, because the answer comes inside that call and a later
  // callback would miss it.
  params->SetSdkInitializedEvent([&](const KilnSDK::Ad::SdkConfigurationPtr& c) {
    answered = true;
    configuration = c;
  });
  second.Init(params);
  // `configuration` starts out null, so this flag is what proves that the callback ran and was
  // handed a null.
  EXPECT_TRUE(answered) << "inside the call";
  EXPECT_EQ(configuration, nullptr);
}

TEST_F(AdaptersTest, AnIronSourceImpressionReachesBothUnitsAndReadyCarriesNothing) {
  Start(profile);
  auto is = Started<IsAdPlatform>("key");
  AdUnitPtr inter = is->InitAd(EAdType::Interstitial, "");
  AdUnitPtr reward = is->InitAd(EAdType::Reward, "");
  std::atomic<int> revenues{0};
  for (const AdUnitPtr& unit : {inter, reward}) {
    // Both units listen, but only the interstitial is loaded and shown below. The expected count
    // of 2 is therefore one impression heard twice, not two adverts.
    unit->Params()->SetAdRevenuePaidEvent([&](const AdCallbackPtr& p) {
      if (p->PlatformName() == "ironsource" && p->Revenue() > 0) ++revenues;
    });
  }
  Loads loads;
  is->LoadAd(inter, loads.Record());
  Settle(1.1);
  ASSERT_EQ(loads.seen.size(), 1u);
  EXPECT_TRUE(loads.seen[0].first);
  EXPECT_EQ(loads.seen[0].second->PlatformName(), "ironsource");
  EXPECT_EQ(loads.seen[0].second->NetworkName(), std::nullopt);
  EXPECT_EQ(loads.seen[0].second->Revenue(), 0);
  inter->ShowAd(inter->Params());
  Settle(0.5);
  EXPECT_EQ(revenues, 2) << "one impression, raised on the revenue slot of each unit";
}

TEST_F(AdaptersTest, NeitherMediationPlatformServesAppOpenAdverts) {
  Start(profile);
  // These platforms were never given Init, so the refusal depends on the advert kind and not on a
  // started SDK.
  EXPECT_EQ(MaxAdPlatform().InitAd(EAdType::AppOpen, "x"), nullptr);
  EXPECT_EQ(IsAdPlatform().InitAd(EAdType::AppOpen, "x"), nullptr);
  EXPECT_NE(std::find(log.Errors().begin(), log.Errors().end(), "IsAdPlatform: IronSource not support AppOpen ad"),
            log.Errors().end());
}

}  // namespace
}  // namespace sdk_testing
