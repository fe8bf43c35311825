/*
 * Passes each typed read, write and delete on to the one shared CommonPrefsMgr, after Stored has
 * put this object's prefix before the key. No value is kept here, so two objects with the same
 * prefix address the same entries.
 */
#include "framework/core/prefs_forwards.h"

#include "framework/core/common_prefs_mgr.h"

namespace {

// Fetched at each call, so constructing a PrefsForwards does not touch the store.
CommonPrefsMgr& Store() { return CommonPrefsMgr::Instance(); }

}  // namespace

// Prefix and key are joined without a separator, so a prefix must bring its own: "a" with "bc" and
// "ab" with "c" both give "abc".
void PrefsForwards::SetLong(std::string_view key, std::int64_t value) { Store().SetLong(Stored(key), value); }
std::int64_t PrefsForwards::GetLong(std::string_view key, std::int64_t defaultValue) {
  return Store().GetLong(Stored(key), defaultValue);
}
void PrefsForwards::SetInt(std::string_view key, int value) { Store().SetInt(Stored(key), value); }
int PrefsForwards::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(Stored(key), defaultValue); }
void PrefsForwards::SetBool(std::string_view key, bool value) { Store().SetBool(Stored(key), value); }
bool PrefsForwards::GetBool(std::string_view key, bool defaultValue) { return Store().GetBool(Stored(key), defaultValue); }
void PrefsForwards::SetFloat(std::string_view key, float value) { Store().SetFloat(Stored(key), value); }
float PrefsForwards::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(Stored(key), defaultValue);
}
void PrefsForwards::SetString(std::string_view key, std::string_view value) { Store().SetString(Stored(key), value); }
std::string PrefsForwards::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(Stored(key), defaultValue);
}
void PrefsForwards::DeleteKey(std::string_view key) { Store().DeleteKey(Stored(key)); }
