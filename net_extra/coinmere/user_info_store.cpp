/*
 * Keeps the user record as one JSON text in the net layer's preferences, written whole each time
 * and read back through the same record type.
 */
#include "net_extra/coinmere/user_info_store.h"

#include "net/core/net_layer_prefs.h"

namespace NetLayer::Coinmere {

GameUserInfo StoredUserInfo() {
  const std::string text = Store::NetLayerPrefs::Instance().UserInfoText();
  if (text.empty()) return {};
  // Problems found while reading are dropped; only a failed result falls back to a default record.
  engine::JsonProblems ignored;
  engine::Result<GameUserInfo> stored = engine::FromJsonText<GameUserInfo>(text, &ignored);
  return stored ? std::move(stored).Value() : GameUserInfo{};
}

void SetStoredUserInfo(const GameUserInfo& userInfo) {
  Store::NetLayerPrefs::Instance().SetUserInfoText(engine::ToJsonText(userInfo));
}

}  // namespace NetLayer::Coinmere
