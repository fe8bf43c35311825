/*
 * Reads the gift switch for a buy or ordinary user out of a remotely fetched document. The fetched
 * text goes through the static parser, which decodes the document, picks the entry of the running
 * version and reads one number from it. Every parsing step that fails yields no value, and the
 * request's continuation turns that into the caller's own flag.
 */
#include "game/flow/remote_data_control.h"

#include "net/core/json_helper.h"
#include "net/core/server_prefix_cfg.h"

void RemoteDataControl::Init() {
  remoteData_ = std::make_shared<NetLayer::RemoteDataWebApi>(
      ConfigMgr::Instance().GetConfig<Network::Config::ServerPrefixCfg>(3));
  assets_ = std::make_shared<NetLayer::AssetWebApi>();
}

engine::Promise<bool> RemoteDataControl::InitConfigs(bool isBuyUser) {
  return remoteData_->GetConfigV4("game_version").Then([isBuyUser](const NetLayer::RemoteConfigText& answer) {
    if (!answer.ok || !answer.text) return isBuyUser;
    return ReadGiftSwitch(*answer.text, isBuyUser).value_or(isBuyUser);
  });
}

// Entries must be in ascending order, since the scan stops at the first larger code. With
// kVersionCode 1, codes 1, 2, 3 stop at index 1 and give 0.
std::optional<size_t> RemoteDataControl::FindCurrentVersion(const engine::Json& versions) {
  if (!versions.is_array() || versions.empty()) return std::nullopt;
  for (size_t i = 0; i < versions.size(); ++i) {
    engine::Result<int> code = NetLayer::JsonHelper::optInt(versions[i], "versionCode");
    if (!code) return std::nullopt;
    if (*code > kVersionCode) return i == 0 ? 0 : i - 1;
  }
  return versions.size() - 1;
}

std::string RemoteDataControl::getConfigName(const engine::Json& json, const std::string& table) {
  auto member = json.is_object() ? json.find(table) : json.end();
  if (member == json.end()) return "";
  return member->is_string() ? member->get<std::string>() : engine::ToCompactJson(*member);
}

std::optional<bool> RemoteDataControl::ReadGiftSwitch(const std::string& document, bool isBuyUser) {
  engine::Result<engine::Json> reply = engine::ParseJson(document);
  if (!reply || !reply->is_object()) return std::nullopt;
  std::optional<std::string> versionsText = NetLayer::JsonHelper::optString(*reply, "game_version");
  if (!versionsText) return std::nullopt;
  // The member is text that itself holds JSON, so it needs a second parse.
  engine::Result<engine::Json> versions = engine::ParseJson(*versionsText);
  if (!versions) return std::nullopt;
  std::optional<size_t> current = FindCurrentVersion(*versions);
  if (!current) return std::nullopt;
  const engine::Json& entry = (*versions)[*current];
  auto gift = entry.is_object() ? entry.find("giftSwitch") : entry.end();
  if (gift == entry.end() || !gift->is_object()) return std::nullopt;
  engine::Result<int> value = NetLayer::JsonHelper::optInt(*gift, isBuyUser ? "buy" : "nor");
  if (!value) return std::nullopt;
  // Only 1 means on; another readable number is a definite off and does not fall back to the
  // caller's flag.
  return *value == 1;
}
