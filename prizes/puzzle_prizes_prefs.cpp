#include "prizes/puzzle_prizes_prefs.h"

#include "framework/core/common_prefs_mgr.h"

namespace PrizeGame {

namespace {
CommonPrefsMgr& Store() { return CommonPrefsMgr::Instance(); }
}  // namespace

PuzzlePrizesPrefs& PuzzlePrizesPrefs::Instance() {
  static PuzzlePrizesPrefs instance;
  return instance;
}

std::string PuzzlePrizesPrefs::GetKey(std::string_view key) { return "_PuzzlePrizes" + std::string(key); }

void PuzzlePrizesPrefs::SetLong(std::string_view key, std::int64_t value) { Store().SetLong(GetKey(key), value); }
std::int64_t PuzzlePrizesPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  return Store().GetLong(GetKey(key), defaultValue);
}
void PuzzlePrizesPrefs::SetInt(std::string_view key, int value) { Store().SetInt(GetKey(key), value); }
int PuzzlePrizesPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(GetKey(key), defaultValue); }
void PuzzlePrizesPrefs::SetBool(std::string_view key, bool value) { Store().SetBool(GetKey(key), value); }
bool PuzzlePrizesPrefs::GetBool(std::string_view key, bool defaultValue) {
  return Store().GetBool(GetKey(key), defaultValue);
}
void PuzzlePrizesPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(GetKey(key), value); }
float PuzzlePrizesPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(GetKey(key), defaultValue);
}
void PuzzlePrizesPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(GetKey(key), value);
}
std::string PuzzlePrizesPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(GetKey(key), defaultValue);
}
void PuzzlePrizesPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(GetKey(key)); }

}  // namespace PrizeGame
