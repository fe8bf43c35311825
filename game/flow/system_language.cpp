#include "game/flow/system_language.h"

namespace system_language {

const std::string& MessageColumn(const MessageCfg& row, std::string_view language) {
  if (language == Chinese || language == ChineseSimplified) return row.Cn_SC();
  if (language == ChineseTraditional) return row.Cn_TR();
  if (language == French) return row.Fr();
  if (language == German) return row.De();
  if (language == Japanese) return row.Jp();
  if (language == Portuguese) return row.Pt();
  if (language == Russian) return row.Ru();
  if (language == Spanish) return row.Es();
  if (language == Thai) return row.Th();
  return row.Message();
}

const std::string& RowColumn(const LanguageCfg& row, std::string_view language) {
  if (language == ChineseSimplified) return row.Cn_SC();
  if (language == ChineseTraditional) return row.Cn_TR();
  if (language == French) return row.Fr();
  if (language == German) return row.De();
  if (language == Japanese) return row.Jp();
  if (language == Portuguese) return row.Pt();
  if (language == Russian) return row.Ru();
  if (language == Spanish) return row.Es();
  if (language == Thai) return row.Th();
  return row.EN();
}

std::string_view Code(std::string_view language) {
  if (language == ChineseSimplified) return "CN";
  if (language == ChineseTraditional) return "TW";
  if (language == French) return "FR";
  if (language == German) return "DE";
  if (language == Japanese) return "JP";
  if (language == Portuguese) return "PT";
  if (language == Russian) return "RU";
  if (language == Spanish) return "ES";
  if (language == Thai) return "TH";
  return "US";
}

}  // namespace system_language
