#pragma once
// The simulated phone: who it is, what its SIM and network say, what the install's attribution
// answers, and how each advert network, the store, Firebase and the offer wall behave. Read from a
// JSON file (assets/host/device.json by default, --device FILE to choose another); every field is
// optional and falls back to the defaults below, and a bad field refuses the whole profile.
#include <map>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/core/application.h"
#include "engine/core/json.h"

namespace host {

/// Android's screen-layout size classes (Configuration.SCREENLAYOUT_SIZE_*).
enum class ScreenSize { Small = 1, Normal = 2, Large = 3, XLarge = 4 };
/// Android's SIM states (TelephonyManager.SIM_STATE_*).
enum class SimState { Unknown = 0, Absent = 1, PinRequired = 2, PukRequired = 3, NetworkLocked = 4, Ready = 5 };

/// Who the phone is: its ids, the installed app, maker, system, locale, SIM and network.
struct DeviceFacts {
  std::string androidId = "5f1b3c9a7d2e4f60";
  std::string advertisingId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
  /// Without Google Play services the advertising-id query fails.
  bool playServices = true;
  std::string packageName = "com.brimful.watersort";
  int versionCode = 1;
  std::string versionName = "1.0.0";
  std::string manufacturer = "Google";
  std::string model = "Pixel 7";
  std::string osRelease = "14";
  int sdkInt = 34;
  /// Locale language and country as Java's Locale gives them ("en", "US").
  std::string language = "en";
  std::string country = "US";
  ScreenSize screenSize = ScreenSize::Normal;
  SimState simState = SimState::Ready;
  std::string simCountry = "us";
  engine::NetworkReachability network = engine::NetworkReachability::ViaLocalAreaNetwork;
};

/// How one advert unit answers a load and a show.
enum class AdOutcome { Fill, Fail, Silent, DisplayFail };
/// One unit's answers: outcome, delay, revenue, serving network, and how long it shows.
struct AdBehaviour {
  AdOutcome outcome = AdOutcome::Fill;
  /// Seconds from the load to its answer.
  double delay = 1.0;
  /// US dollars the impression earns.
  double revenue = 0.002;
  /// The network that serves the advert.
  std::string network = "SimulatedNetwork";
  /// The failure a Fail or DisplayFail outcome reports.
  int errorCode = 204;
  std::string message = "No fill";
  /// How long a shown advert runs before it may close itself.
  double seconds = 5.0;
  /// A rewarded advert watched to its end grants its reward.
  bool reward = true;
};

/// How an SDK start ends: it reports success, reports failure, or never answers.
enum class SdkStart { Success, Failure, Silent };

/// How one advert network starts, and how its units answer.
struct AdNetworkProfile {
  SdkStart start = SdkStart::Success;
  double startDelay = 0.5;
  AdBehaviour defaults;
  /// By unit id, or by kind ("interstitial", "rewarded", "banner", "appOpen"); fields not given
  /// come from `defaults`.
  std::map<std::string, AdBehaviour> units;

  /// The unit's own behaviour, else its kind's, else the defaults.
  const AdBehaviour& For(const std::string& unitId, const std::string& kind) const;
};

enum class AttributionAnswer { Conversion, Failure, None };
/// What the install's attribution answers, and when.
struct AttributionProfile {
  AttributionAnswer answer = AttributionAnswer::Conversion;
  /// Seconds from the SDK's start to its answer.
  double delay = 1.5;
  bool organic = true;
  std::string mediaSource;
  std::string campaign;
  /// Further conversion-data keys, sent as given ("is_fb": true, "agency": "null", ...).
  engine::Json fields = engine::Json::object();
  std::string error = "Install data not available";
  std::string appsFlyerId = "1700000000000-5823950311492818311";
};

enum class PurchaseOutcome { Purchased, Pending, Canceled, Failed };
/// A product the store sells, and how a purchase of it ends.
struct StoreProduct {
  std::string id;
  /// "inapp" or "subs".
  std::string type = "inapp";
  std::string title;
  std::string name;
  std::string description;
  std::string formattedPrice = "$0.99";
  int64_t priceMicros = 990000;
  std::string currency = "USD";
  /// A subscription's billing period (ISO 8601, "P1M").
  std::string billingPeriod = "P1M";
  PurchaseOutcome outcome = PurchaseOutcome::Purchased;
  /// The billing response code of a Failed outcome.
  int errorCode = 6;
};
/// A purchase the account already holds when the run starts.
struct OwnedPurchase {
  std::string product;
  std::string token;
  bool acknowledged = false;
};
/// The store account: its products, what it owns, and how fast it answers.
struct StoreProfile {
  /// Without billing the connection's setup answers BILLING_UNAVAILABLE.
  bool available = true;
  /// Seconds each billing answer takes.
  double delay = 0.3;
  std::vector<StoreProduct> products;
  /// Purchases the account already holds when the run starts.
  std::vector<OwnedPurchase> owned;
  const StoreProduct* Find(const std::string& id) const;
};

/// Firebase's answers to its dependency check.
enum class FirebaseDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther
};
/// The status as Firebase writes it ("Available", "UnavailableMissing", ...).
const char* DependencyStatusName(FirebaseDependencyStatus status);

/// How Firebase answers: its dependency check, its delay and the default app's ids.
struct FirebaseProfile {
  FirebaseDependencyStatus dependencies = FirebaseDependencyStatus::Available;
  double delay = 0.2;
  std::string projectId = "brimful-sim";
  std::string appId = "1:000000000000:android:0000000000000000";
};

/// How the offer wall starts, whether placements load, and how a visit ends.
struct OfferWallProfile {
  SdkStart init = SdkStart::Success;
  double delay = 1.0;
  /// Placements load after `delay`; otherwise they never report ready.
  bool placementsLoad = true;
  /// Seconds the offer page stays open before it reports itself hidden.
  double visitSeconds = 5.0;
  /// The count the hidden message carries.
  int hiddenCount = 0;
};

/// The whole simulated phone (see the file's head).
struct DeviceProfile {
  DeviceFacts device;
  AttributionProfile attribution;
  /// By network: "max", "ironsource", "admob".
  AdNetworkProfile max, ironSource, adMob;
  StoreProfile store;
  FirebaseProfile firebase;
  OfferWallProfile offerWall;
};

/// Parses a profile; `source` names it in error messages.
engine::Result<DeviceProfile> ParseDeviceProfile(std::string_view text, const std::string& source);
/// Reads and parses a profile file.
engine::Result<DeviceProfile> LoadDeviceProfile(const std::string& file);
/// The file given, or assets/host/device.json when `file` is empty.
engine::Result<DeviceProfile> LoadDeviceProfileOrDefault(const std::string& file);

/// Writes the device's ids, model, language and reachability into the engine's facts.
void ApplyToEngine(const DeviceProfile& profile);

}  // namespace host
