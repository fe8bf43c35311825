/*
 * Keeps typed preferences as enciphered text under hashed names, with a cache of the plain text in
 * front of the store. Typed getters and setters convert to and from text and pass through Read and
 * SetString. A read tries the cache, then the store, then the default, and caches what it found; a
 * write updates the cache and then the store. Whatever removes an entry has to clear both, or the
 * cache would go on answering.
 */
#include "framework/core/common_prefs_mgr.h"

#include <brimful/prefs_cipher.h>

#include "engine/base/base64.h"
#include "engine/base/cipher.h"
#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/base/utf.h"
#include "engine/io/preference_store.h"
#include "framework/core/app_stores.h"
#include "framework/core/prefs_value_text.h"

CommonPrefsMgr::CommonPrefsMgr(StoreAccess store, std::string_view keyText, std::string_view ivText)
    : store_(std::move(store)), m_KEY(keyText), m_IV(ivText) {
  InitCrypto();
}

void CommonPrefsMgr::InitCrypto() {
  m_Bytes = engine::ToBytes(m_KEY);
  m_RgbIV = engine::Base64Decode(m_IV).ValueOr({});
  // AES-256 takes a 32-byte key and CBC an IV of one 16-byte block. Text that fails to decode as
  // Base64 arrives here as an empty IV and is reported too.
  if (m_Bytes.size() != 32 || m_RgbIV.size() != 16) {
    engine::Log::Error("CommonPrefsMgr: the key text must be 32 bytes and the IV text Base64 of 16 bytes");
  }
}

// The hash is the entry's name in the store, so changing it would leave existing entries
// unreachable.
std::string CommonPrefsMgr::GetHash(std::string_view key) { return engine::Md5Hex(engine::AsBytes(key)); }

engine::Result<std::string> CommonPrefsMgr::Encrypt(std::string_view rawString) const {
  // CBC works on whole 16-byte blocks, so a 5-byte text is filled up with 11 zero bytes; Decrypt
  // strips trailing zeros again.
  engine::Result<engine::Bytes> cipher =
      engine::Aes256CbcEncrypt(engine::ZeroPad(engine::AsBytes(rawString)), m_Bytes, m_RgbIV);
  if (!cipher.Ok()) return engine::Fail(cipher.ErrorText());
  return engine::Base64Encode(*cipher);
}

std::optional<std::string> CommonPrefsMgr::Decrypt(std::string_view encString) const {
  engine::Result<engine::Bytes> cipher = engine::Base64Decode(encString);
  if (!cipher.Ok()) return std::nullopt;
  engine::Result<engine::Bytes> plain = engine::Aes256CbcDecrypt(*cipher, m_Bytes, m_RgbIV);
  if (!plain.Ok()) return std::nullopt;
  // Decoded as UTF-8 text is: a malformed sequence becomes U+FFFD.
  std::string text = engine::Utf16ToUtf8(engine::Utf8ToUtf16(engine::ToText(*plain)));
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

template <typename MakeDefault>
const std::string& CommonPrefsMgr::Read(std::string_view key, MakeDefault&& defaultText) {
  if (auto cached = _prefDict.find(key); cached != _prefDict.end()) return cached->second;
  const std::string name = GetHash(key);
  std::optional<std::string> stored;
  // An entry that is not this store's form reads as missing.
  engine::PreferenceStore& store = store_();
  if (store.HasKey(name)) stored = Decrypt(store.GetString(name));
  // The default is built only when it is needed, which spares the typed getters a conversion on a
  // hit.
  std::string text = stored ? std::move(*stored) : std::string(defaultText());
  // A default is cached as well but not written to the store, so a later read of the same key with
  // another default still gets the first one.
  return _prefDict.emplace(std::string(key), std::move(text)).first->second;
}

std::string CommonPrefsMgr::GetString(std::string_view key, std::string_view defaultValue) {
  return Read(key, [&] { return defaultValue; });
}

void CommonPrefsMgr::SetString(std::string_view key, std::string_view value) {
  if (auto cached = _prefDict.find(key); cached != _prefDict.end()) {
    cached->second.assign(value);
  } else {
    _prefDict.emplace(std::string(key), std::string(value));
  }
  engine::Result<std::string> stored = Encrypt(value);
  if (!stored.Ok()) {
    engine::Log::Error("CommonPrefsMgr: cannot encipher a value: " + stored.ErrorText());
    // The cache already holds the new value, so reads return it for the rest of the session while
    // the store keeps its old entry.
    return;
  }
  store_().SetString(GetHash(key), *stored);
}

int CommonPrefsMgr::GetInt(std::string_view key, int defaultValue) {
  // The default serves twice: as text when the entry is missing, and as the result when the text
  // found does not parse as an int.
  return ParsePrefsInt(Read(key, [&] { return PrefsText(std::int64_t{defaultValue}); })).value_or(defaultValue);
}

void CommonPrefsMgr::SetInt(std::string_view key, int value) { SetString(key, PrefsText(std::int64_t{value})); }

std::int64_t CommonPrefsMgr::GetLong(std::string_view key, std::int64_t defaultValue) {
  return ParsePrefsLong(Read(key, [&] { return PrefsText(defaultValue); })).value_or(defaultValue);
}

void CommonPrefsMgr::SetLong(std::string_view key, std::int64_t value) { SetString(key, PrefsText(value)); }

float CommonPrefsMgr::GetFloat(std::string_view key, float defaultValue) {
  return ParsePrefsFloat(Read(key, [&] { return PrefsText(defaultValue); })).value_or(defaultValue);
}

void CommonPrefsMgr::SetFloat(std::string_view key, float value) { SetString(key, PrefsText(value)); }

double CommonPrefsMgr::GetDouble(std::string_view key, double defaultValue) {
  return ParsePrefsDouble(Read(key, [&] { return PrefsText(defaultValue); })).value_or(defaultValue);
}

void CommonPrefsMgr::SetDouble(std::string_view key, double value) { SetString(key, PrefsText(value)); }

// Stored as the int 1 or 0; any other nonzero number also reads as true.
bool CommonPrefsMgr::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) != 0; }

void CommonPrefsMgr::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// Asks the store and not the cache, so a key that was only read with a default does not count as
// present.
bool CommonPrefsMgr::HasKey(std::string_view key) const { return store_().HasKey(GetHash(key)); }

void CommonPrefsMgr::DeleteKey(std::string_view key) {
  store_().DeleteKey(GetHash(key));
  if (auto cached = _prefDict.find(key); cached != _prefDict.end()) _prefDict.erase(cached);
}

void CommonPrefsMgr::CleanRecord() {
  // Empties the whole preference store behind the accessor, including entries that other modules
  // wrote there.
  store_().DeleteAll();
  _prefDict.clear();
}

void CommonPrefsMgr::SaveRecord() { store_().Save(); }

CommonPrefsMgr& CommonPrefsMgr::Instance() {
  // The store is fetched anew at each use, since a kept reference would dangle once AppStores::Use
  // replaced the stores.
  static CommonPrefsMgr instance([]() -> engine::PreferenceStore& { return AppStores::Preferences(); },
                                 brimful::kPrefsKey, brimful::kPrefsIv);
  return instance;
}
