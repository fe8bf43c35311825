/*
 * Tests ScrambleText, which XORs UTF-16 units with a repeating key, together with the conversion
 * of units to and from little-endian bytes. Since XOR undoes itself, the same call with the same
 * key restores the text. Scrambled units can take values that are not valid text, so the byte form
 * has to carry every unit unchanged.
 */
#include "engine/base/scramble.h"

#include <gtest/gtest.h>

#include "engine/base/utf.h"

namespace engine {
namespace {

// The tests depend on its length of eight units: one compares units eight apart, another begins
// its text with the key itself.
constexpr std::u16string_view kKey = u"qkzmvwta";

std::u16string ThroughFile(std::u16string_view units) {
  const Result<std::u16string> back = Utf16FromLeBytes(Utf16ToLeBytes(units));
  EXPECT_TRUE(back.Ok()) << back.ErrorText();
  // A failed conversion yields a marker text, so the caller's comparison fails as well.
  return back.ValueOr(u"<failed>");
}

TEST(ScrambleTest, XorsEachUnitWithTheKeyInTurn) {
  const std::u16string scrambled = ScrambleText(u"ab", kKey);
  ASSERT_EQ(scrambled.size(), 2u);
  EXPECT_EQ(scrambled[0], u'a' ^ u'q');
  EXPECT_EQ(scrambled[1], u'b' ^ u'k');
}

TEST(ScrambleTest, KeyStartsAgainEveryEightUnits) {
  // With a constant text only the key varies, so 25 units show three full rounds and the start of
  // a fourth.
  const std::u16string scrambled = ScrambleText(std::u16string(25, u'x'), kKey);
  for (size_t i = 0; i < scrambled.size(); ++i) {
    EXPECT_EQ(scrambled[i], scrambled[i % 8]) << "unit " << i;
  }
  EXPECT_NE(scrambled[0], scrambled[1]);
}

TEST(ScrambleTest, UnitsEqualToTheKeyBecomeNulAndSurviveTheFileForm) {
  const std::u16string text = u"qkzmvwtaqk[\"é\"]";
  const std::u16string scrambled = ScrambleText(text, kKey);
  // A unit XORed with itself is zero, and the text opens with the key plus its first two units.
  // Code that stopped at a NUL would lose everything.
  EXPECT_EQ(scrambled.substr(0, 10), std::u16string(10, u'\0'));
  EXPECT_EQ(ThroughFile(scrambled), scrambled);
  EXPECT_EQ(ScrambleText(ThroughFile(scrambled), kKey), text);
}

TEST(ScrambleTest, RoundTripsThroughBytesForEveryKindOfText) {
  const std::string samples[] = {
      "",
      "[]",
      "[{\"key\":1,\"message\":\"Collect {0} coins\"}]",
      "[{\"key\":\"dup\",\"cn\":\"有重复\",\"ru\":\"Привет\",\"th\":\"สวัสดี\"}]",
      "[{\"key\":\"emoji\",\"message\":\"🎁 bonus 💧\"}]",
  };
  for (const std::string& utf8 : samples) {
    const std::u16string text = Utf8ToUtf16(utf8);
    const Bytes bytes = Utf16ToLeBytes(ScrambleText(text, kKey));
    // The size counts UTF-16 units, so an emoji, being a surrogate pair, takes four bytes.
    EXPECT_EQ(bytes.size(), text.size() * 2);
    const Result<std::u16string> units = Utf16FromLeBytes(bytes);
    ASSERT_TRUE(units.Ok()) << utf8;
    EXPECT_EQ(Utf16ToUtf8(ScrambleText(*units, kKey)), utf8);
  }
}

TEST(ScrambleTest, LoneSurrogatesAndHighUnitsSurviveTheFileForm) {
  const std::u16string units = {0xD800, 0x0000, 0xDFFF, 0xFFFF, 0x1234};
  const Bytes bytes = Utf16ToLeBytes(units);
  ASSERT_EQ(bytes.size(), 10u);
  EXPECT_EQ(bytes[8], 0x34);
  EXPECT_EQ(bytes[9], 0x12);
  EXPECT_EQ(ThroughFile(units), units);
}

TEST(ScrambleTest, OddByteCountIsRefused) {
  // Three bytes make one unit and leave half of another.
  const Result<std::u16string> odd = Utf16FromLeBytes(AsBytes("abc"));
  EXPECT_FALSE(odd.Ok());
  EXPECT_FALSE(odd.ErrorText().empty());
  EXPECT_EQ(ThroughFile(u""), u"");
}

TEST(ScrambleTest, EmptyKeyLeavesTheTextAlone) {
  // An empty key has no unit to XOR with, and an index modulo its length would divide by zero.
  EXPECT_EQ(ScrambleText(u"plain", u""), u"plain");
}

}  // namespace
}  // namespace engine
