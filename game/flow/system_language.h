#pragma once
// The system languages the game tells apart, by the names the engine reports them under, and the
// text column each selects in the message and language tables.
#include <string>
#include <string_view>

#include "framework/core/message_cfg.h"
#include "game/data/language_cfg.h"

namespace system_language {

inline constexpr std::string_view English = "English";
/// Chinese with no script given.
inline constexpr std::string_view Chinese = "Chinese";
inline constexpr std::string_view ChineseSimplified = "ChineseSimplified";
inline constexpr std::string_view ChineseTraditional = "ChineseTraditional";
inline constexpr std::string_view French = "French";
inline constexpr std::string_view German = "German";
inline constexpr std::string_view Japanese = "Japanese";
inline constexpr std::string_view Korean = "Korean";
inline constexpr std::string_view Portuguese = "Portuguese";
inline constexpr std::string_view Russian = "Russian";
inline constexpr std::string_view Spanish = "Spanish";
inline constexpr std::string_view Thai = "Thai";

/// The message row's text for the language; an empty column stays empty.
const std::string& MessageColumn(const MessageCfg& row, std::string_view language);
/// The language row's text for the language (Chinese with no script reads the English column).
const std::string& RowColumn(const LanguageCfg& row, std::string_view language);
/// The two-letter code of the language ("US" for every language without a column of its own).
std::string_view Code(std::string_view language);

}  // namespace system_language
