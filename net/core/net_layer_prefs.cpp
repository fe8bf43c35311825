#include "net/core/net_layer_prefs.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/io/file_store.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"

namespace NetLayer::Store {
namespace {

// A stored login record: none for "" and for a text that is not a JSON object.
template <typename Record>
std::optional<Record> ReadRecord(const std::string& text) {
  if (text.empty()) return std::nullopt;
  engine::Result<engine::Json> json = engine::ParseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  return engine::FromJson<Record>(*json);
}

CommonPrefsMgr& Prefs() { return CommonPrefsMgr::Instance(); }

}  // namespace

NetLayerPrefs& NetLayerPrefs::Instance() {
  static NetLayerPrefs instance;
  return instance;
}

void NetLayerPrefs::SetLong(std::string_view key, std::int64_t value) { Prefs().SetLong(key, value); }
std::int64_t NetLayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  return Prefs().GetLong(key, defaultValue);
}
void NetLayerPrefs::SetInt(std::string_view key, int value) { Prefs().SetInt(key, value); }
int NetLayerPrefs::GetInt(std::string_view key, int defaultValue) { return Prefs().GetInt(key, defaultValue); }
void NetLayerPrefs::SetBool(std::string_view key, bool value) { Prefs().SetBool(key, value); }
bool NetLayerPrefs::GetBool(std::string_view key, bool defaultValue) { return Prefs().GetBool(key, defaultValue); }
void NetLayerPrefs::SetFloat(std::string_view key, float value) { Prefs().SetFloat(key, value); }
float NetLayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Prefs().GetFloat(key, defaultValue); }
void NetLayerPrefs::SetString(std::string_view key, std::string_view value) { Prefs().SetString(key, value); }
std::string NetLayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Prefs().GetString(key, defaultValue);
}
void NetLayerPrefs::DeleteKey(std::string_view key) { Prefs().DeleteKey(key); }
void NetLayerPrefs::CleanRecord() { Prefs().CleanRecord(); }
void NetLayerPrefs::SaveRecord() { Prefs().SaveRecord(); }

std::vector<OspreyData> NetLayerPrefs::OspreyUploaderBuffer() {
  return AppStores::Files().Load<std::vector<OspreyData>>(kOspreyUploaderBuffer).value_or(std::vector<OspreyData>{});
}

void NetLayerPrefs::SetOspreyUploaderBuffer(const std::vector<OspreyData>& records) {
  AppStores::Files().Save(kOspreyUploaderBuffer, records);
}

std::optional<NetLayer::AccountToken> NetLayerPrefs::CurrentAccountToken() {
  return ReadRecord<NetLayer::AccountToken>(AccountTokenText());
}

void NetLayerPrefs::SetCurrentAccountToken(const NetLayer::AccountToken& token) {
  SetAccountTokenText(engine::ToJsonText(token));
}

std::optional<NetLayer::GameToken> NetLayerPrefs::CurrentGameToken() {
  const std::string text = GameTokenText();
  std::optional<NetLayer::GameToken> token = ReadRecord<NetLayer::GameToken>(text);
  if (!token && !text.empty()) {
    engine::Log::Warning("net prefs: stored game token is unreadable; cleared");
    ClearGameToken();
  }
  return token;
}

void NetLayerPrefs::SetCurrentGameToken(const NetLayer::GameToken& token) { SetGameTokenText(engine::ToJsonText(token)); }

}  // namespace NetLayer::Store
