#pragma once
// The stored Coinmere user record ("ACCOUNT_USER_INFO" in the net layer's preferences).
#include "net_extra/coinmere/game_records.h"

namespace NetLayer::Coinmere {

/// The stored record; a fresh one when nothing (or no record) is stored.
GameUserInfo StoredUserInfo();
void SetStoredUserInfo(const GameUserInfo& userInfo);

}  // namespace NetLayer::Coinmere
