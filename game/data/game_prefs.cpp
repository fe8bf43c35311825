#include "game/data/game_prefs.h"

#include "framework/core/common_prefs_mgr.h"
#include "withdraw/withdraw_prefs.h"

namespace {

CommonPrefsMgr& Store() { return CommonPrefsMgr::Instance(); }

}  // namespace

GamePrefs& GamePrefs::Instance() {
  static GamePrefs instance;
  return instance;
}

void GamePrefs::SetLong(std::string_view key, std::int64_t value) { Store().SetLong(key, value); }
std::int64_t GamePrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  return Store().GetLong(key, defaultValue);
}
void GamePrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int GamePrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void GamePrefs::SetBool(std::string_view key, bool value) { Store().SetBool(key, value); }
bool GamePrefs::GetBool(std::string_view key, bool defaultValue) { return Store().GetBool(key, defaultValue); }
void GamePrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float GamePrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void GamePrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string GamePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void GamePrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void GamePrefs::DeleteAll() { Store().CleanRecord(); }
void GamePrefs::SaveRecord() { Store().SaveRecord(); }

void GamePrefs::SetCurLevel(int value) {
  const int level = value < 2 ? 1 : value;
  SetInt("CurLevel", level);
  // Levels passed are what withdraw tasks count.
  WithdrawComponent::WithdrawPrefs::Instance().SetTaskProgress(level - 1);
}

bool GamePrefs::ShopItemIsBuy(int id, bool isSave, bool value) {
  const std::string key = "ShuoItemIsBuy" + std::to_string(id);
  if (isSave) SetBool(key, value);
  return GetBool(key, false);
}
