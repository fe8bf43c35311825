/*
 * Keeps no language of its own: the installed face is asked at each numbered lookup, so a change
 * of language shows at the next one without any reset.
 */
#include "game/flow/language_mgr.h"

#include <memory>

#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"
#include "game/data/language_cfg.h"
#include "game/flow/system_language.h"

LanguageMgr& LanguageMgr::Instance() {
  static LanguageMgr instance;
  return instance;
}

std::string LanguageMgr::currentLanguage() const { return Common::AppFace::Instance().GetLanguage(); }

std::string LanguageMgr::GetWord(const std::string& key) const { return ConfigMgr::Instance().GetMessage(key); }

std::string LanguageMgr::GetWord(int key) const {
  std::shared_ptr<LanguageCfg> row = ConfigMgr::Instance().GetConfig<LanguageCfg>(key);
  // The row is tested first because the column lookup needs a real row to read from.
  return row ? system_language::RowColumn(*row, currentLanguage()) : std::string();
}

std::string LanguageMgr::GetLanguageStr() const { return std::string(system_language::Code(currentLanguage())); }
