/*
 * Runs app-open adverts through the host activity. AdMobProxy makes the outgoing calls, and
 * results return through AdMobListener's events, which a unit turns into AdMobAdCallback payloads
 * and raises on its AdParams. The order is Init, the initialization event, InitAd for a unit, then
 * LoadAd and ShowAd. The listener's events carry no unit id, so they reach each subscribed unit
 * alike.
 */
#include "sdk/ads/admob/admob_platform.h"

#include "engine/core/application.h"
#include "framework/core/kiln2_platform.h"
#include "framework/core/log.h"

namespace KilnSDK::Ad::AdMobAd {
namespace {

constexpr const char* kTag = "AdMobProxy";

void Report(const engine::Status& status, const char* method) {
  if (!status) Log::e(kTag, std::string(method) + ": " + status.ErrorText());
}

}  // namespace

// The host's activity.

host::jni::JavaObject AdMobProxy::proxy() { return Kiln2Platform::KilnActivity(); }

void AdMobProxy::InitAdMobAds() {
  // The host is started only with a listener, since the listener is the way its results come back.
  engine::Result<host::jni::JavaObject> listener = AdMobListener::Create();
  if (!listener) return Log::e(kTag, "no listener: " + listener.ErrorText());
  Report(proxy().Call("InitAdMobAds", *listener), "InitAdMobAds");
}

void AdMobProxy::LoadAppOpenAd(const std::string& adUnitId, int orientation) {
  Report(proxy().Call("LoadAppOpenAd", adUnitId, int32_t{orientation}), "LoadAppOpenAd");
}

bool AdMobProxy::CheckAppOpenAdReady() {
  engine::Result<bool> ready = proxy().Call<bool>("CheckAppOpenAdReady");
  if (!ready) Log::e(kTag, "CheckAppOpenAdReady: " + ready.ErrorText());
  // A failed bridge call counts as not ready; the log line is what tells it from a plain false.
  return ready.Ok() && *ready;
}

bool AdMobProxy::TryShowAppOpenAd() {
  engine::Result<bool> shown = proxy().Call<bool>("TryShowAppOpenAd");
  if (!shown) Log::e(kTag, "TryShowAppOpenAd: " + shown.ErrorText());
  return shown.Ok() && *shown;
}

// Payloads.

AdCallbackPtr AdMobAdCallback::Parse(int code, std::string error, std::optional<AdValue> adValue) {
  // Handlers with no error to report pass code 0 and an empty text, and only the paid event passes
  // a value.
  auto payload = std::make_shared<AdMobAdCallback>();
  payload->code = code;
  payload->error = std::move(error);
  payload->adValue = std::move(adValue);
  return payload;
}

SdkConfigurationPtr AdMobSdkConfiguration::Parse(bool initialized) {
  auto result = std::make_shared<AdMobSdkConfiguration>();
  result->m_initialized = initialized;
  return result;
}

// Units.

AdMobAdUnit::~AdMobAdUnit() {
  // The events are static and outlive the unit, so its handlers must be taken out here.
  for (const auto& undo : unsubscribe_) undo();
}

void AdMobAdUnit::Subscribe() {
  // Each subscription stores its own undo step with the id it was given. Calling Subscribe twice
  // would add a second set of seven handlers.
  auto add = [this](auto& event, auto handler) {
    const int id = event.Subscribe(handler);
    unsubscribe_.push_back([&event, id] { event.Unsubscribe(id); });
  };
  add(AdMobListener::OnOpenAdLoaded, Weak(&AdMobAdUnit::OnAdLoadedEvent));
  add(AdMobListener::OnOpenAdFailedToLoad, Weak(&AdMobAdUnit::OnAdFailedToLoadEvent));
  add(AdMobListener::OnOpenAdShowedFullScreenContent, Weak(&AdMobAdUnit::OnAdShowedFullScreenContent));
  add(AdMobListener::OnOpenAdFailedToShowFullScreenContent, Weak(&AdMobAdUnit::OnAdFailedToShowFullScreenContent));
  add(AdMobListener::OnOpenAdDismissedFullScreenContent, Weak(&AdMobAdUnit::OnAdDismissedFullScreenContent));
  add(AdMobListener::OnOpenAdClicked, Weak(&AdMobAdUnit::OnAdClicked));
  add(AdMobListener::OnOpenAdPaidEvent, Weak(&AdMobAdUnit::OnAdPaidEvent));
}

// An event that finds no kept parameters is dropped; the handlers below follow the same rule.
void AdMobAdUnit::OnAdLoadedEvent() {
  if (AdParamsPtr p = Params()) p->RaiseLoad(true, AdMobAdCallback::Parse(0, "", std::nullopt));
}
void AdMobAdUnit::OnAdFailedToLoadEvent(int code, const std::string& error) {
  if (AdParamsPtr p = Params()) p->RaiseLoad(false, AdMobAdCallback::Parse(code, error, std::nullopt));
}
void AdMobAdUnit::OnAdShowedFullScreenContent() {
  if (AdParamsPtr p = Params()) p->RaiseDisplayed(true, AdMobAdCallback::Parse(0, "", std::nullopt));
}
// A failed show uses the same slot as a successful one, so the receiver must test the flag before
// counting a display.
void AdMobAdUnit::OnAdFailedToShowFullScreenContent(int code, const std::string& error) {
  if (AdParamsPtr p = Params()) p->RaiseDisplayed(false, AdMobAdCallback::Parse(code, error, std::nullopt));
}
void AdMobAdUnit::OnAdDismissedFullScreenContent() {
  if (AdParamsPtr p = Params()) p->RaiseHidden(AdMobAdCallback::Parse(0, "", std::nullopt));
}
void AdMobAdUnit::OnAdClicked() {
  if (AdParamsPtr p = Params()) p->RaiseClicked(AdMobAdCallback::Parse(0, "", std::nullopt));
}
// The receiver has to read adValue for the amount, where 1500000 millionths are 1.5 currency
// units.
void AdMobAdUnit::OnAdPaidEvent(const AdValue& value) {
  if (AdParamsPtr p = Params()) p->RaiseRevenuePaid(AdMobAdCallback::Parse(0, "", value));
}

void AdMobOpenAdUnit::InitAd(AdParamsPtr param) {
  // The parameters are kept before subscribing, so the first event already finds them.
  Keep(std::move(param));
  Subscribe();
}

void AdMobOpenAdUnit::LoadAd(AdParamsPtr param) {
  // Copied rather than moved, because param is read again below for the unit id.
  Keep(param);
  const engine::ScreenOrientation orientation = engine::Screen::orientation();
  const bool landscape = orientation == engine::ScreenOrientation::LandscapeLeft ||
                         orientation == engine::ScreenOrientation::LandscapeRight;
  AdMobProxy::LoadAppOpenAd(param->AD_UNIT_ID(), landscape ? AdMobOpenAd::APP_OPEN_AD_ORIENTATION_LANDSCAPE
                                                           : AdMobOpenAd::APP_OPEN_AD_ORIENTATION_PORTRAIT);
}

bool AdMobOpenAdUnit::IsAdReady(AdParamsPtr param) {
  // A null param leaves the kept parameters in place. The question to the host names no unit id,
  // so the answer does not depend on param.
  if (param) Keep(std::move(param));
  return AdMobProxy::CheckAppOpenAdReady();
}

void AdMobOpenAdUnit::ShowAd(AdParamsPtr param) {
  // Kept before the show, so the events that follow reach this param's slots.
  Keep(std::move(param));
  AdMobProxy::TryShowAppOpenAd();
}

// Platform.

AdMobPlatform::~AdMobPlatform() {
  // 0 is the field's starting value and means Init never subscribed.
  if (subscription_) AdMobListener::OnInitializationComplete.Unsubscribe(subscription_);
}

IAdPlatform& AdMobPlatform::Init(std::shared_ptr<SDKParams> param) {
  mSdkParams = param;
  // Once initialized, a further Init answers at once with the stored configuration and neither
  // subscribes nor starts the host again.
  if (mInitialized) {
    if (param->OnSdkInitializedEvent) param->OnSdkInitializedEvent(mConfiguration);
    return *this;
  }
  // The static event holds the platform weakly, so the subscription does not keep it alive. This
  // needs a platform owned by a shared_ptr; otherwise the lock fails and the event is ignored.
  subscription_ = AdMobListener::OnInitializationComplete.Subscribe([self = weak_from_this(), param] {
    auto platform = self.lock();
    if (!platform || platform->mInitialized) return;
    // State is set before the callback runs, so the callback can already use the platform as
    // initialized. The flag also makes a repeated event do nothing.
    platform->mInitialized = true;
    platform->mConfiguration = AdMobSdkConfiguration::Parse(true);
    if (param->OnSdkInitializedEvent) param->OnSdkInitializedEvent(platform->mConfiguration);
  });
  // Called after subscribing, so the answer cannot come before there is a handler for it.
  AdMobProxy::InitAdMobAds();
  return *this;
}

AdUnitPtr AdMobPlatform::InitAd(EAdType adType, const std::string& adId) {
  // Callers must expect null for the other three kinds.
  if (adType != EAdType::AppOpen) return nullptr;
  auto unit = std::make_shared<AdMobOpenAdUnit>();
  auto params = AdParams::Create();
  params->SetAdUnitId(adId);
  unit->InitAd(params);
  return unit;
}

void AdMobPlatform::LoadAd(const AdUnitPtr& adUnit, AdLoadEvent loadEvent) {
  AdParamsPtr params = adUnit->Params();
  // This replaces the unit's previous load slot, and must happen before the load starts. The unit
  // needs kept parameters, which InitAd gives it.
  params->SetAdLoadEvent(std::move(loadEvent));
  adUnit->LoadAd(params);
}

}  // namespace KilnSDK::Ad::AdMobAd
