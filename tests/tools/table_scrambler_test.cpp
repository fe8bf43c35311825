/*
 * Checks that JSON tables become scrambled UTF-16 bytes and come back unchanged. ScrambleTable
 * validates the text, then scrambles it with an eight-letter key, and Descramble here reverses
 * that for comparison. The last test applies the same reversal to the tables made by the build,
 * using the key from the generated header, and needs BRIMFUL_GENERATED to point at the build's
 * output.
 */
#include "tools/lib/table_scrambler.h"

#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/scramble.h"
#include "engine/base/utf.h"
#include "tests/source_path.h"
#include "tools/lib/file_io.h"

namespace tools {
namespace {

// The plain UTF-8 text back from scrambled bytes, or a note on why not.
std::string Descramble(engine::BytesView bytes, std::u16string_view key) {
  const engine::Result<std::u16string> units = engine::Utf16FromLeBytes(bytes);
  // The error comes back in angle brackets, which no JSON text starts with, so it fails the
  // comparison and shows the reason.
  if (!units) return "<" + units.ErrorText() + ">";
  // Scrambling a second time with the same key restores the text, so no separate reverse function
  // is needed.
  return engine::Utf16ToUtf8(engine::ScrambleText(*units, key));
}

TEST(TableScramblerTest, AcceptsOnlyEightLowercaseLetters) {
  // The false cases are seven letters, nine letters, a capital, a digit, a space and a letter
  // outside ASCII. That last one takes two bytes, making its key nine bytes long.
  const std::pair<const char*, bool> cases[] = {
      {"qkzmvwta", true}, {"abcdefgh", true},  {"qkzmvwt", false},   {"qkzmvwtab", false},
      {"Qkzmvwta", false}, {"qkzmvwt1", false}, {"qkzm wta", false}, {"qkzmvwt\xc3\xa4", false},
  };
  for (const auto& [key, valid] : cases) EXPECT_EQ(IsValidScrambleKey(key), valid) << key;
}

TEST(TableScramblerTest, RefusesTablesThatAreNotJsonWithTheParsersMessage) {
  // These are an empty text, a trailing comma, an unclosed array, a byte that is not valid UTF-8,
  // and a second value after the first.
  const char* cases[] = {"", "[{\"key\":1,}]", "[1, 2", "[\"\xff\"]", "[] []"};
  for (const char* json : cases) {
    const engine::Result<engine::Bytes> table = ScrambleTable(json, "qkzmvwta");
    EXPECT_FALSE(table.Ok());
    EXPECT_NE(table.ErrorText().find("parse error"), std::string::npos) << json << ": " << table.ErrorText();
  }
}

TEST(TableScramblerTest, KeepsTheTextAsWrittenThroughTheRoundTrip) {
  // Line breaks and spaces must survive, so the table cannot be written anew from parsed JSON. The
  // emoji takes two UTF-16 units.
  const std::string cases[] = {
      "[]",
      "[\n  {\"key\": 1, \"message\": \"Tap a bottle\"}\n]\n",
      "[{\"key\":\"step1\",\"cn\":\"点击瓶子\",\"ru\":\"Нажми\",\"jp\":\"ボトル\",\"message\":\"🎁\"}]",
      "{\"datas\":\"qkzmvwtaqkzmvwta\"}",
  };
  for (const std::string& json : cases) {
    const engine::Result<engine::Bytes> table = ScrambleTable(json, "qkzmvwta");
    ASSERT_TRUE(table.Ok()) << table.ErrorText();
    EXPECT_EQ(Descramble(*table, u"qkzmvwta"), json);
  }
}

TEST(TableScramblerTest, KeyTextInsideATableScramblesToNul) {
  // After the opening quote, unit i of the text is key unit i mod 8.
  const std::string json = "\"qkzmvwtaqkzmvwt\"";
  const engine::Result<engine::Bytes> table = ScrambleTable(json, "aqkzmvwt");
  ASSERT_TRUE(table.Ok());
  const engine::Result<std::u16string> units = engine::Utf16FromLeBytes(*table);
  ASSERT_TRUE(units.Ok());
  // A unit equal to its key unit becomes zero. Of the 17 units, the 15 letters match the key,
  // while the quotes at units 0 and 16 both meet the key's 'a'.
  EXPECT_EQ(std::count(units->begin(), units->end(), u'\0'), 15);
  EXPECT_EQ(Descramble(*table, u"aqkzmvwt"), json);
}

TEST(GeneratedTablesTest, EveryDataTableIsBuiltScrambledWithTheBuildKey) {
  const char* generated = std::getenv("BRIMFUL_GENERATED");
  if (generated == nullptr) GTEST_SKIP() << "BRIMFUL_GENERATED is not set";
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data"))) {
    if (entry.path().extension() != ".json") continue;
    ++tables;
    SCOPED_TRACE(entry.path().string());
    const engine::Result<std::string> plain = ReadFile(entry.path().string());
    const engine::Result<std::string> scrambled =
        ReadFile((std::filesystem::path(generated) / "Data" / entry.path().stem()).string());
    ASSERT_TRUE(plain.Ok());
    ASSERT_TRUE(scrambled.Ok()) << scrambled.ErrorText();
    EXPECT_NE(*scrambled, *plain);
    EXPECT_EQ(Descramble(engine::AsBytes(*scrambled), brimful::kScrambleKey), *plain);
  }
  // Without this check a data folder holding no JSON file would pass.
  EXPECT_GT(tables, 0);
}

}  // namespace
}  // namespace tools
