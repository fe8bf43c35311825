#pragma once
// The shared store of small values, over the engine's preference store. Entry names are the MD5 of
// the key name (32 lowercase hex digits); values are the Base64 of their UTF-8 text enciphered with
// AES-256-CBC and zero padding, each on its own under the same key and IV. Plain values read or
// written in a run are cached, so each key is deciphered at most once per run. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/base/text_map.h"

namespace engine {
class PreferenceStore;
}

/// The encrypted preference store (see the file's head).
class CommonPrefsMgr {
 public:
  /// The store of the run, over the app's preference store and the build's key and IV texts.
  static CommonPrefsMgr& Instance();

  /// Finds the preference store underneath; asked on each read that misses the cache and on each change.
  using StoreAccess = std::function<engine::PreferenceStore&()>;

  /// A store over `store` with a 32-character key text and a Base64 IV text of 16 bytes.
  CommonPrefsMgr(StoreAccess store, std::string_view keyText, std::string_view ivText);
  CommonPrefsMgr(const CommonPrefsMgr&) = delete;
  CommonPrefsMgr& operator=(const CommonPrefsMgr&) = delete;

  /// Typed reads and writes; a read with nothing stored gives the default.
  std::string GetString(std::string_view key, std::string_view defaultValue);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue);
  void SetInt(std::string_view key, int value);
  std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
  void SetLong(std::string_view key, std::int64_t value);
  float GetFloat(std::string_view key, float defaultValue);
  void SetFloat(std::string_view key, float value);
  double GetDouble(std::string_view key, double defaultValue);
  void SetDouble(std::string_view key, double value);
  /// Kept as the int 1 or 0; any non-zero integer reads as true.
  bool GetBool(std::string_view key, bool defaultValue);
  void SetBool(std::string_view key, bool value);

  /// Whether the preference store holds an entry for the key (a default that was only read does not count).
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  /// Removes every entry of the preference store, also those other code wrote there, and empties the cache.
  void CleanRecord();
  /// Writes the preference store to disk now.
  void SaveRecord();
  /// Derives the key and IV bytes again from their texts.
  void Init() { InitCrypto(); }

  // Named values.
  /// Sample values; nothing in the system reads them.
  bool DemoA() { return GetBool("_DemoA", true); }
  void SetDemoA(bool value) { SetBool("_DemoA", value); }
  int GetDemoB(int index) { return GetInt("_DemoB" + std::to_string(index), 0); }
  void SetDemoB(int index, int value) { SetInt("_DemoB" + std::to_string(index), value); }
  /// The app's version code at its first start; -1 before.
  int VersionCodeForFirstInstall() { return GetInt("version_code_for_first_install", -1); }
  void SetVersionCodeForFirstInstall(int value) { SetInt("version_code_for_first_install", value); }
  /// A device id kept across runs.
  std::string DeviceUniqueIdentifier() { return GetString("device_unique_identifier", ""); }
  void SetDeviceUniqueIdentifier(std::string_view value) { SetString("device_unique_identifier", value); }
  /// Milliseconds since 1970-01-01 00:00 on the local wall clock.
  std::int64_t FirstRunLocalTimestamp() { return GetLong("first_run_local_timestamp", -1); }
  void SetFirstRunLocalTimestamp(std::int64_t value) { SetLong("first_run_local_timestamp", value); }
  /// The lottery server's id of this player.
  std::string LotteryServiceUserId() { return GetString("lottery_service_user_id", ""); }
  void SetLotteryServiceUserId(std::string_view value) { SetString("lottery_service_user_id", value); }
  /// The last remote-configuration reply, used until the next one comes.
  std::string WebConfigsCache() { return GetString("web_configs_cache", ""); }
  void SetWebConfigsCache(std::string_view value) { SetString("web_configs_cache", value); }
  /// The last A/B answer, used until this run's comes.
  std::string LastABTestJson() { return GetString("last_ab_test_json", ""); }
  void SetLastABTestJson(std::string_view value) { SetString("last_ab_test_json", value); }

  /// The stored form of a value text: Base64 of its zero-padded AES-256-CBC ciphertext; an Error
  /// only when the key or IV does not have its size.
  engine::Result<std::string> Encrypt(std::string_view rawString) const;
  /// The value text of a stored form, trailing U+0000 removed; none when it is not one.
  std::optional<std::string> Decrypt(std::string_view encString) const;
  /// The entry name of a key name.
  static std::string GetHash(std::string_view key);

 private:
  void InitCrypto();
  // The text of a key, caching `defaultText` (made only on a miss) when nothing is stored.
  template <typename MakeDefault>
  const std::string& Read(std::string_view key, MakeDefault&& defaultText);

  StoreAccess store_;
  std::string m_KEY;
  std::string m_IV;
  engine::Bytes m_Bytes;
  engine::Bytes m_RgbIV;
  engine::TextMap<std::string> _prefDict;
};
