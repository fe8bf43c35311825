/*
 * Covers the accessors that do more than read or write one key; values live in the CommonPrefsMgr
 * singleton, not here.
 */
#include "game/data/game_prefs.h"

#include "engine/base/log.h"
#include "framework/core/common_prefs_mgr.h"
#include "withdraw/withdraw_prefs.h"

namespace {

CommonPrefsMgr& Store() { return CommonPrefsMgr::Instance(); }

}  // namespace

GamePrefs& GamePrefs::Instance() {
  static GamePrefs instance;
  return instance;
}

void GamePrefs::DeleteAll() { Store().CleanRecord(); }
void GamePrefs::SaveRecord() { Store().SaveRecord(); }

void GamePrefs::SetCurLevel(int value) {
  // A value of 0 stores level 1 and progress 0; 7 stores level 7 and progress 6.
  const int level = value < 2 ? 1 : value;
  SetInt("CurLevel", level);
  // Levels passed are what withdraw tasks count.
  WithdrawComponent::WithdrawPrefs::Instance().SetTaskProgress(level - 1);
}

GoodsType GamePrefs::NextRewardGoodsType() {
  const int stored = GetInt("NextRewardGoodsType", 0);
  // Checked before the cast; the bad stored value itself is left unchanged.
  if (stored < 0 || stored > static_cast<int>(GoodsType::Other1)) {
    engine::Log::Error("NextRewardGoodsType holds " + std::to_string(stored) + ", no goods kind: read as none");
    return GoodsType{0};
  }
  return static_cast<GoodsType>(stored);
}

bool GamePrefs::ShopItemIsBuy(int id, bool isSave, bool value) {
  // Id 3 gives "ShuoItemIsBuy3"; respelling the prefix would orphan flags already saved.
  const std::string key = "ShuoItemIsBuy" + std::to_string(id);
  if (isSave) SetBool(key, value);
  return GetBool(key, false);
}
