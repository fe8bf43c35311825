#include "game/flow/system_language.h"

namespace system_language {

namespace {

// The message table and the numbered language rows carry the same translated columns; they differ in
// their fallback column and in whether plain "Chinese" reads the Simplified one.
template <class Row>
const std::string& TranslatedColumn(const Row& row, std::string_view language, bool plainChineseIsSimplified,
                                    const std::string& fallback) {
  if (language == ChineseSimplified || (plainChineseIsSimplified && language == Chinese)) return row.Cn_SC();
  if (language == ChineseTraditional) return row.Cn_TR();
  if (language == French) return row.Fr();
  if (language == German) return row.De();
  if (language == Japanese) return row.Jp();
  if (language == Portuguese) return row.Pt();
  if (language == Russian) return row.Ru();
  if (language == Spanish) return row.Es();
  if (language == Thai) return row.Th();
  return fallback;
}

}  // namespace

const std::string& MessageColumn(const MessageCfg& row, std::string_view language) {
  return TranslatedColumn(row, language, true, row.Message());
}

const std::string& RowColumn(const LanguageCfg& row, std::string_view language) {
  return TranslatedColumn(row, language, false, row.EN());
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
