#pragma once
// The game's text lookup in the column of the current language: message texts by key through the
// framework face (the game's face once installed), and numbered language rows.
#include <string>

class LanguageMgr {
 public:
  static LanguageMgr& Instance();

  /// The installed framework face's language ("English" until the game's face is installed).
  std::string currentLanguage() const;
  /// The message text of a key; "" when the table has no row for it.
  std::string GetWord(const std::string& key) const;
  /// The language row's text in the current language's column; "" (logged) when there is no row.
  std::string GetWord(int key) const;
  /// The two-letter code of the current language.
  std::string GetLanguageStr() const;

 private:
  LanguageMgr() = default;
};
