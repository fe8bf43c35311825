#pragma once
// The install-attribution wrapper on the AppsFlyer SDK. At its start it answers an install classified
// in an earlier launch from the store at once; otherwise it starts the SDK, classifies the install
// from the conversion data (once per run), stores the classification for later launches, keeps the
// buy channel and campaign for this run and reports the raw data to the analytics uploader. It lives
// on the kept object "AppsFlyerMgr", to which the SDK addresses its callbacks. Main thread only,
// except SendEvent, which any thread may call.
//
//   AppsFlyerMgr::Init(GameSettings::Get().AppsFlyerDevKey, [](FirstUserType, SecondUserType) { ... }, "");
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "sdk/attribution/user_types.h"

namespace AppsFlyerSDK {

/// The install-attribution wrapper (see the file's head).
class AppsFlyerMgr : public engine::Behaviour {
 public:
  static constexpr const char* TAG = "AppsFlyerMgr";
  /// Told the install's classification once it is known.
  using Handle = std::function<void(FirstUserType, SecondUserType)>;
  /// An event's named values.
  using EventValues = std::vector<std::pair<std::string, std::string>>;

  /// The first call makes the wrapper with the key and callback; later calls return it unchanged.
  /// None while no engine runs.
  static AppsFlyerMgr* Init(const std::string& devKey, Handle callback, const std::string& appleId);
  /// The wrapper, or none before Init.
  static AppsFlyerMgr* Instance();

  /// Sends a named event (values may be absent) to the SDK and logs it. Safe from any thread.
  static void SendEvent(const std::string& eventName, const std::optional<EventValues>& eventValues);
  /// The stored second user type as its number; -1 when nothing is stored.
  static int GetUserFrom();
  /// The stored classification; organic and GP_ORGNIC while none is stored.
  static FirstUserType StoredUserType();
  static SecondUserType StoredSecondUserType();
  /// True for none, the empty text and "null" in any letter case.
  static bool IsAgencyEmpty(const std::optional<std::string>& agency);

  /// This run's buy channel, the install source the A/B request names.
  std::string GetUtmSource() const { return buyChannel; }
  std::string GetCampaign() const { return campaign; }

  // The SDK's conversion listener.
  /// Each takes the SDK's answer as its JSON text or error.
  void onConversionDataSuccess(const std::string& conversionDataJsonStr);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);

  void Start() override;

  /// The SDK key and the iOS app id the SDK is started with.
  std::string DEV_KEY;
  std::optional<std::string> APPLE_ID;
  /// The install's buy channel from this run's conversion data; memory only.
  std::string buyChannel = "unknown_buychannel";
  /// The install's campaign from this run's conversion data; memory only.
  std::string campaign = "null";
  /// Runs between the SDK's initialisation and its start when set.
  std::function<void()> onBeforeSdkStart;
  /// Told the classification (see Init).
  Handle handle;
  /// A conversion answer has been handled in this run.
  bool inited = false;

 private:
  void Report() const;
};

}  // namespace AppsFlyerSDK
