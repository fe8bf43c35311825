/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions. Valid text must survive
 * unchanged, and malformed input must still give a result, with U+FFFD in place of what cannot be
 * decoded and the valid characters around it kept.
 */
#include "engine/base/utf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf, EveryEncodedLengthRoundTrips) {
  // The four characters take one, two, three and four bytes, so each UTF-8 length is covered.
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, é, €, grinning face
  const std::u16string utf16 = u"a\u00E9\u20AC\U0001F600";
  ASSERT_EQ(utf16.size(), 5u) << "the emoji is a surrogate pair";
  EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
  EXPECT_EQ(Utf8ToUtf16(""), u"");
}

TEST(Utf, MalformedUtf8BecomesReplacementCharacters) {
  // Each byte outside a valid sequence gives its own U+FFFD: the cut-off pair E2 82 gives two, and
  // C3 before z gives one and leaves the z.
  const std::pair<std::string, std::u16string> cases[] = {
      {"\x80z", u"\uFFFDz"},                          // stray continuation byte
      {"\xC0\xAFz", u"\uFFFD\uFFFDz"},                // overlong "/"
      {"\xED\xA0\x80z", u"\uFFFD\uFFFD\uFFFDz"},      // an encoded surrogate
      {"\xF4\x90\x80\x80z", u"\uFFFD\uFFFD\uFFFD\uFFFDz"},  // beyond U+10FFFF
      {"\xC3z", u"\uFFFDz"},                          // lead byte without its continuation
      {"a\xE2\x82", u"a\uFFFD\uFFFD"},                // cut off at the end
      {"\xFF", u"\uFFFD"},
  };
  for (const auto& [utf8, utf16] : cases) EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
  const std::u16string cases[] = {std::u16string(u"a") + char16_t(0xD83D),
                                  std::u16string(1, char16_t(0xDE00)) + u"a",
                                  std::u16string(1, char16_t(0xD83D)) + u"a"};
  // EF BF BD is U+FFFD in UTF-8; a high surrogate must not swallow the ordinary letter after it.
  EXPECT_EQ(Utf16ToUtf8(cases[0]), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(cases[1]), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(Utf16ToUtf8(cases[2]), "\xEF\xBF\xBD" "a");
}

}  // namespace
}  // namespace engine
