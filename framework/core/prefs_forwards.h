#pragma once
// Typed access to the encrypted preference store under one module's key names. Modules that keep
// values in the shared store derive from it; a key prefix keeps one module's names from another's.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

/// Typed access under one module's key names (see the file's head).
class PrefsForwards {
 public:
  /// Typed reads and writes of the key with the module's prefix; a read with nothing stored gives the default.
  void SetLong(std::string_view key, std::int64_t value);
  std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue);
  void SetBool(std::string_view key, bool value);
  bool GetBool(std::string_view key, bool defaultValue);
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue);
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue);
  void DeleteKey(std::string_view key);

 protected:
  explicit PrefsForwards(std::string keyPrefix = {}) : keyPrefix_(std::move(keyPrefix)) {}
  PrefsForwards(const PrefsForwards&) = delete;
  PrefsForwards& operator=(const PrefsForwards&) = delete;
  ~PrefsForwards() = default;

 private:
  std::string Stored(std::string_view key) const { return keyPrefix_ + std::string(key); }

  std::string keyPrefix_;
};
