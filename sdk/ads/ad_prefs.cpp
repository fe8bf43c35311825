/*
 * Keeps four advert values in the file store, each under a fixed string key. Getters go through
 * one typed load that yields a default when there is no value, and setters save straight to the
 * same key. A default looks like any other value to the caller, so the two Has methods ask whether
 * the key itself exists.
 */
#include "sdk/ads/ad_prefs.h"

#include "engine/io/file_store.h"
#include "framework/core/app_stores.h"

namespace KilnSDK::Ad {
namespace {

// These strings are the link to values saved by earlier launches; changing one leaves the old
// value unread.
constexpr const char* kOpenGameTimes = "open_game_times";
constexpr const char* kAppOpenAdData = "app_open_ad_data";
constexpr const char* kAppOpenAdModule = "app_open_ad_module";
constexpr const char* kRemoveAd = "remove_ad";

template <class T>
T Read(const char* key, T fallback) {
  // An absent value becomes the fallback: before the first save the launch count is 0 and RemoveAd
  // is false.
  return AppStores::Files().Load<T>(key).value_or(std::move(fallback));
}

}  // namespace

AdPrefs& AdPrefs::Instance() {
  static AdPrefs prefs;
  return prefs;
}

int AdPrefs::OpenGameTimes() const { return Read<int>(kOpenGameTimes, 0); }
void AdPrefs::SetOpenGameTimes(int times) { AppStores::Files().Save(kOpenGameTimes, times); }

NetLayer::AdData AdPrefs::AppOpenAdData() const { return Read<NetLayer::AdData>(kAppOpenAdData, {}); }
void AdPrefs::SetAppOpenAdData(const NetLayer::AdData& data) { AppStores::Files().Save(kAppOpenAdData, data); }
bool AdPrefs::HasLastAppOpenAdData() const { return AppStores::Files().Exists(kAppOpenAdData); }

NetLayer::AdModule AdPrefs::AppOpenAdModule() const { return Read<NetLayer::AdModule>(kAppOpenAdModule, {}); }
void AdPrefs::SetAppOpenAdModule(const NetLayer::AdModule& module) {
  AppStores::Files().Save(kAppOpenAdModule, module);
}
bool AdPrefs::HasLastAppOpenAdModule() const { return AppStores::Files().Exists(kAppOpenAdModule); }

bool AdPrefs::RemoveAd() const { return Read<bool>(kRemoveAd, false); }
void AdPrefs::SetRemoveAd(bool removed) { AppStores::Files().Save(kRemoveAd, removed); }

}  // namespace KilnSDK::Ad
