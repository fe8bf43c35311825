/*
 * Turns the login records into JSON text for the preference store and back, and passes the
 * uploader queue to the file store. Reads go through ReadRecord, which answers none instead of
 * failing on bad text. A bad game token is also erased on reading, while a bad account token stays
 * stored.
 */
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
  // Text such as "[]" or "5" parses but has no members to map, so it counts as none too.
  if (!json || !json->is_object()) return std::nullopt;
  return engine::FromJson<Record>(*json);
}

CommonPrefsMgr& Prefs() { return CommonPrefsMgr::Instance(); }

}  // namespace

NetLayerPrefs& NetLayerPrefs::Instance() {
  static NetLayerPrefs instance;
  return instance;
}

void NetLayerPrefs::CleanRecord() { Prefs().CleanRecord(); }
void NetLayerPrefs::SaveRecord() { Prefs().SaveRecord(); }

std::vector<OspreyData> NetLayerPrefs::OspreyUploaderBuffer() {
  // A failed or absent load becomes an empty list, so callers need no separate case.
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
  // Empty text is the normal logged-out state and passes silently. Text such as "abc" is logged
  // once and overwritten with "", so the next read takes the silent path. HasLogin comes through
  // here as well and can therefore write to the store.
  if (!token && !text.empty()) {
    engine::Log::Warning("net prefs: stored game token is unreadable; cleared");
    ClearGameToken();
  }
  return token;
}

void NetLayerPrefs::SetCurrentGameToken(const NetLayer::GameToken& token) { SetGameTokenText(engine::ToJsonText(token)); }

}  // namespace NetLayer::Store
