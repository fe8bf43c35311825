/*
 * Turns a JSON device profile into a DeviceProfile and copies part of it into the engine. Loading
 * picks the file, reads its text and parses it. Parsing starts from the struct defaults and hands
 * each section to a Read function, which overwrites the fields that are present and checks their
 * ranges. All the readers share one error string that keeps the first failure, and a non-empty one
 * discards the whole profile. Some checks depend on order: advert defaults are read before the
 * units that inherit them, and owned purchases are matched after the products are known.
 */
#include "host/device/device_profile.h"
#include "engine/base/json.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/asset_paths.h"
#include "host/device/field_reader.h"

namespace host {
namespace {

// In seconds, so one hour. It also limits how long an offer wall visit may last.
constexpr double kLongestDelay = 3600;
// An asset path, resolved through AssetPaths when the caller names no file.
const char kDefaultProfile[] = "host/device.json";

// Both lengths are inclusive: with 2 and 3, "en" and "fil" pass while "e" and "en1" do not. The
// characters go through unsigned char because isalpha is undefined for negative values.
bool IsLetters(const std::string& text, size_t minLength, size_t maxLength) {
  return text.size() >= minLength && text.size() <= maxLength &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

// A Java package name: dot-separated parts of letters, digits and underscores, at least two parts.
bool IsPackageName(const std::string& text) {
  // The search for a dot comes first so that an empty text returns before front() and back(),
  // which need at least one character.
  if (text.find('.') == std::string::npos || text.front() == '.' || text.back() == '.') return false;
  // Two dots in a row would leave an empty part between them.
  if (text.find("..") != std::string::npos) return false;
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
}

void ReadDevice(FieldReader& r, DeviceFacts& d) {
  r.Text("androidId", d.androidId, false);
  r.Text("advertisingId", d.advertisingId);
  r.Flag("playServices", d.playServices);
  r.Text("packageName", d.packageName, false);
  // The extra checks in this function look at the field after reading, so they cover the default
  // too when the key is absent. They are skipped once something has failed, since the first error
  // is the one reported.
  if (!r.failed() && !IsPackageName(d.packageName))
    r.Fail("packageName", "expected a package name like com.example.app");
  r.Int("versionCode", d.versionCode, 1, 2100000000);
  r.Text("versionName", d.versionName, false);
  r.Text("manufacturer", d.manufacturer, false);
  r.Text("model", d.model, false);
  r.Text("osRelease", d.osRelease, false);
  r.Int("sdkInt", d.sdkInt, 1, 100);
  r.Text("language", d.language);
  // An empty language gets past Text but fails here on length, so it is refused with this message.
  if (!r.failed() && !IsLetters(d.language, 2, 3)) r.Fail("language", "expected a two- or three-letter language code");
  r.Text("country", d.country);
  // Unlike the language, the country may be empty, so the letter check applies just to a given
  // one.
  if (!r.failed() && !d.country.empty() && !IsLetters(d.country, 2, 2)) {
    r.Fail("country", "expected a two-letter country code or nothing");
  }
  r.Choice<ScreenSize>("screenSize", d.screenSize,
                       {{"small", ScreenSize::Small},
                        {"normal", ScreenSize::Normal},
                        {"large", ScreenSize::Large},
                        {"xlarge", ScreenSize::XLarge}});
  r.Choice<SimState>("simState", d.simState,
                     {{"unknown", SimState::Unknown},
                      {"absent", SimState::Absent},
                      {"pinRequired", SimState::PinRequired},
                      {"pukRequired", SimState::PukRequired},
                      {"networkLocked", SimState::NetworkLocked},
                      {"ready", SimState::Ready}});
  r.Text("simCountry", d.simCountry);
  if (!r.failed() && !d.simCountry.empty() && !IsLetters(d.simCountry, 2, 2)) {
    r.Fail("simCountry", "expected a two-letter country code or nothing");
  }
  r.Choice<engine::NetworkReachability>("network", d.network,
                                        {{"wifi", engine::NetworkReachability::ViaLocalAreaNetwork},
                                         {"mobile", engine::NetworkReachability::ViaCarrierDataNetwork},
                                         {"none", engine::NetworkReachability::NotReachable}});
}

// Overwrites just the fields present in the JSON and leaves the rest of `b` alone. ReadNetwork
// relies on this to let units inherit.
void ReadBehaviour(FieldReader& r, AdBehaviour& b) {
  r.Choice<AdOutcome>("outcome", b.outcome,
                      {{"fill", AdOutcome::Fill},
                       {"fail", AdOutcome::Fail},
                       {"silent", AdOutcome::Silent},
                       {"displayFail", AdOutcome::DisplayFail}});
  r.Number("delay", b.delay, 0, kLongestDelay);
  r.Number("revenue", b.revenue, 0, 1000);
  r.Text("network", b.network, false);
  r.Int("errorCode", b.errorCode, -1000000, 1000000);
  r.Text("message", b.message);
  r.Number("seconds", b.seconds, 0, 600);
  r.Flag("reward", b.reward);
}

// Shared by the advert networks and the offer wall, so both accept the same three words.
const std::vector<std::pair<const char*, SdkStart>> kStarts = {
    {"success", SdkStart::Success}, {"failure", SdkStart::Failure}, {"silent", SdkStart::Silent}};

void ReadNetwork(FieldReader& r, AdNetworkProfile& n) {
  r.Choice<SdkStart>("start", n.start, kStarts);
  r.Number("startDelay", n.startDelay, 0, kLongestDelay);
  // Must be read before the units, which copy the result. The order of the two keys in the JSON
  // does not matter, because fields are fetched by name.
  r.Object("default", [&](FieldReader& b) { ReadBehaviour(b, n.defaults); });
  r.Members("units", [&](const std::string& unit, FieldReader& b) {
    // Starts from a copy of the network's defaults: with a default delay of 2 and a unit giving
    // just revenue 0.01, the unit ends up with delay 2 and revenue 0.01.
    AdBehaviour behaviour = n.defaults;
    ReadBehaviour(b, behaviour);
    n.units[unit] = behaviour;
  });
}

void ReadAttribution(FieldReader& r, AttributionProfile& a) {
  r.Choice<AttributionAnswer>("answer", a.answer,
                              {{"conversion", AttributionAnswer::Conversion},
                               {"failure", AttributionAnswer::Failure},
                               {"none", AttributionAnswer::None}});
  r.Number("delay", a.delay, 0, kLongestDelay);
  r.Flag("organic", a.organic);
  r.Text("mediaSource", a.mediaSource);
  r.Text("campaign", a.campaign);
  // The members inside are taken over unchecked, so unknown names are accepted here, unlike
  // elsewhere in the profile.
  r.RawObject("fields", a.fields);
  r.Text("error", a.error);
  r.Text("appsFlyerId", a.appsFlyerId, false);
}

void ReadStore(FieldReader& r, StoreProfile& s) {
  r.Flag("available", s.available);
  r.Number("delay", s.delay, 0, kLongestDelay);
  r.Items("products", [&](FieldReader& p) {
    StoreProduct product;
    p.Text("id", product.id, false);
    // Text already refuses an id given as "", so an empty id at this point means the key is
    // absent.
    if (!p.failed() && product.id.empty()) p.Fail("id", "is required");
    p.Choice<std::string>("type", product.type, {{"inapp", "inapp"}, {"subs", "subs"}});
    p.Text("title", product.title);
    p.Text("name", product.name);
    p.Text("description", product.description);
    p.Text("formattedPrice", product.formattedPrice);
    // Millionths of a currency unit, so 990000 is 0.99. The upper limit is 2 to the power of 50,
    // about 1.1 billion units.
    p.Long("priceMicros", product.priceMicros, 0, int64_t{1} << 50);
    p.Text("currency", product.currency, false);
    p.Text("billingPeriod", product.billingPeriod, false);
    p.Choice<PurchaseOutcome>("outcome", product.outcome,
                              {{"purchased", PurchaseOutcome::Purchased},
                               {"pending", PurchaseOutcome::Pending},
                               {"canceled", PurchaseOutcome::Canceled},
                               {"failed", PurchaseOutcome::Failed}});
    p.Int("errorCode", product.errorCode, -3, 12);
    // The title must be filled before the name, which falls back on it: a product with just the id
    // "coins" gets "coins" for both.
    if (product.title.empty()) product.title = product.id;
    if (product.name.empty()) product.name = product.title;
    s.products.push_back(std::move(product));
  });
  r.Items("owned", [&](FieldReader& o) {
    OwnedPurchase owned;
    o.Text("product", owned.product, false);
    if (!o.failed() && owned.product.empty()) o.Fail("product", "is required");
    o.Text("token", owned.token);
    o.Flag("acknowledged", owned.acknowledged);
    s.owned.push_back(std::move(owned));
  });
  // Runs after both lists are read, so "owned" may stand before "products" in the file. An unknown
  // product in the first entry is reported as "store.owned[0].product".
  for (size_t i = 0; i < s.owned.size() && !r.failed(); ++i) {
    if (!s.Find(s.owned[i].product)) {
      r.Fail("owned[" + std::to_string(i) + "].product", "names no product of the store");
    }
  }
}

void ReadFirebase(FieldReader& r, FirebaseProfile& f) {
  std::vector<std::pair<const char*, FirebaseDependencyStatus>> statuses;
  // Builds the accepted words from DependencyStatusName, so reading and writing a status use the
  // same spelling. The loop needs the enumerators to run from 0 without gaps, with
  // UnavailableOther last.
  for (int i = 0; i <= static_cast<int>(FirebaseDependencyStatus::UnavailableOther); ++i) {
    const auto status = static_cast<FirebaseDependencyStatus>(i);
    statuses.emplace_back(DependencyStatusName(status), status);
  }
  r.Choice<FirebaseDependencyStatus>("dependencies", f.dependencies, statuses);
  r.Number("delay", f.delay, 0, kLongestDelay);
  r.Text("projectId", f.projectId, false);
  r.Text("appId", f.appId, false);
}

void ReadOfferWall(FieldReader& r, OfferWallProfile& o) {
  r.Choice<SdkStart>("init", o.init, kStarts);
  r.Number("delay", o.delay, 0, kLongestDelay);
  r.Flag("placementsLoad", o.placementsLoad);
  r.Number("visitSeconds", o.visitSeconds, 0, kLongestDelay);
  r.Int("hiddenCount", o.hiddenCount, 0, 1000000);
}

}  // namespace

const char* DependencyStatusName(FirebaseDependencyStatus status) {
  // Indexed by the enumerator's value, so the names must stay in the enum's order and a new status
  // needs its name added at the same position.
  static const char* const kNames[] = {"Available",
                                       "UnavailableDisabled",
                                       "UnavailableInvalid",
                                       "UnavailableMissing",
                                       "UnavailablePermission",
                                       "UnavailableUpdating",
                                       "UnavailableUpdaterequired",
                                       "UnavailableOther"};
  return kNames[static_cast<int>(status)];
}

const AdBehaviour& AdNetworkProfile::For(const std::string& unitId, const std::string& kind) const {
  // Unit ids and kinds share one map. With just "interstitial" listed, For("inter-1",
  // "interstitial") misses on the id and returns the kind's entry. The reference points into this
  // profile and must not outlive it.
  if (auto it = units.find(unitId); it != units.end()) return it->second;
  if (auto it = units.find(kind); it != units.end()) return it->second;
  return defaults;
}

// With duplicate ids the first product wins. The pointer refers into `products`, so adding to that
// vector can invalidate it.
const StoreProduct* StoreProfile::Find(const std::string& id) const {
  for (const StoreProduct& p : products) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

engine::Result<DeviceProfile> ParseDeviceProfile(std::string_view text, const std::string& source) {
  const engine::Result<engine::Json> parsed = engine::ParseJson(text);
  if (!parsed.Ok()) return engine::Error{"device profile " + source + ": not valid JSON: " + parsed.ErrorText()};
  // The readers keep references into this JSON, so `parsed` has to live until the last of them is
  // done.
  const engine::Json& json = parsed.Value();
  DeviceProfile profile;
  std::string error;
  // The empty path makes top-level fields appear by their bare names, without a leading dot.
  FieldReader top(json, "", error);
  top.Object("device", [&](FieldReader& r) { ReadDevice(r, profile.device); });
  top.Object("attribution", [&](FieldReader& r) { ReadAttribution(r, profile.attribution); });
  top.Object("adverts", [&](FieldReader& r) {
    r.Object("max", [&](FieldReader& n) { ReadNetwork(n, profile.max); });
    r.Object("ironsource", [&](FieldReader& n) { ReadNetwork(n, profile.ironSource); });
    r.Object("admob", [&](FieldReader& n) { ReadNetwork(n, profile.adMob); });
  });
  top.Object("store", [&](FieldReader& r) { ReadStore(r, profile.store); });
  top.Object("firebase", [&](FieldReader& r) { ReadFirebase(r, profile.firebase); });
  top.Object("offerWall", [&](FieldReader& r) { ReadOfferWall(r, profile.offerWall); });
  // Object finishes the nested readers itself, but the top one must be finished here, after all
  // sections are read, or misspelt section names would go unnoticed.
  top.Finish();
  if (!error.empty()) return engine::Error{"device profile " + source + ": " + error};
  return profile;
}

engine::Result<DeviceProfile> LoadDeviceProfile(const std::string& file) {
  std::error_code ec;
  // Gives a folder its own message. The error_code overload does not throw, and a missing path
  // gives false and goes on to the read below.
  if (std::filesystem::is_directory(file, ec)) return engine::Error{"device profile " + file + ": is a folder, not a file"};
  std::optional<std::string> text = engine::AssetPaths::ReadFile(file);
  if (!text) return engine::Error{"device profile " + file + ": cannot be read"};
  return ParseDeviceProfile(*text, file);
}

engine::Result<DeviceProfile> LoadDeviceProfileOrDefault(const std::string& file) {
  // A file that was named but cannot be loaded is an error; it does not fall back to the default
  // profile.
  if (!file.empty()) return LoadDeviceProfile(file);
  std::optional<std::string> found = engine::AssetPaths::Resolve(kDefaultProfile);
  if (!found) return engine::Error{std::string("device profile ") + kDefaultProfile + ": not found in the assets"};
  return LoadDeviceProfile(*found);
}

void ApplyToEngine(const DeviceProfile& profile) {
  const DeviceFacts& d = profile.device;
  // With the default facts this passes "Google Pixel 7" and "Android OS 14 / API-34".
  engine::SystemInfo::Set(d.androidId, d.manufacturer + " " + d.model,
                          "Android OS " + d.osRelease + " / API-" + std::to_string(d.sdkInt));
  // Builds a locale such as "en_US"; with an empty country it is "en_".
  engine::Application::SetSystemLanguage(engine::Application::LanguageFromLocale(d.language + "_" + d.country));
  engine::Application::SetInternetReachability(d.network);
  engine::Application::SetIdentifier(d.packageName);
  engine::Application::SetVersion(d.versionName);
}

}  // namespace host
