/*
 * Checks Format, which replaces numbered items such as {0} in a text with its arguments. An item
 * can carry an alignment after a comma and a number format after a colon, and doubled braces stand
 * for single ones. An item that cannot be understood or applied stays in the output as written,
 * and the rest of the text is still processed, so a bad text shows up on screen instead of
 * failing.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(Format, ReplacesItemsByIndex) {
  EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
  EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(Format("withdraw_item_{0}_data", 12), "withdraw_item_12_data");
  EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, EscapedBraces) {
  // Braces pair up from the left: "{{" gives "{", then {0} gives "a", then "}}" gives "}".
  EXPECT_EQ(Format("{{{0}}}", "a"), "{a}");
  EXPECT_EQ(Format("{{0}}", "a"), "{0}");
  EXPECT_EQ(Format("}}{{"), "}{");
}

TEST(Format, NumberFormatsAndAlignment) {
  EXPECT_EQ(Format("{0:D2}:{1:D2}", 5, 7), "05:07");
  EXPECT_EQ(Format("${0:F2}", 1.5), "$1.50");
  EXPECT_EQ(Format("{0:N0} coins", 1234567), "1,234,567 coins");
  EXPECT_EQ(Format("{0:0.##}x", 1.5f), "1.5x");
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
  // 2.25 is exact in binary and so a true tie, which goes to the even digit: 2.2, not 2.3.
  EXPECT_EQ(Format("[{0,5:F1}]", 2.25), "[  2.2]");
  EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]") << "padding counts characters, not bytes";
}

TEST(Format, ArgumentKinds) {
  // A float is written with the digits a float needs; widened to double first, it would show as
  // 0.10000000149.
  EXPECT_EQ(Format("{0}", 0.1f), "0.1");
  EXPECT_EQ(Format("{0}", 0.1), "0.1");
  EXPECT_EQ(Format("{0}|{1}", true, false), "True|False");
  EXPECT_EQ(Format("{0}", 'x'), "x");
  EXPECT_EQ(Format("{0}{1}", std::string("s"), std::string_view("v")), "sv");
  EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  // An int8_t is a character type in C++, but has to print as a number, unlike the char above.
  EXPECT_EQ(Format("{0}", static_cast<std::int8_t>(-3)), "-3");
  EXPECT_EQ(Format("{0:D2}", "ab"), "ab") << "texts ignore number formats";
}

TEST(Format, BadItemsStayAsWritten) {
  // The only argument is 5, so index 2 is out of range. In "{ {0}" the first brace stays as text
  // and the item after it is still filled in.
  const std::pair<const char*, const char*> cases[] = {
      {"{2}", "{2}"},
      {"{0:X2}", "{0:X2}"},
      {"{x}", "{x}"},
      {"{}", "{}"},
      {"{-1}", "{-1}"},
      {"{0,abc}", "{0,abc}"},
      {"{0,99999}", "{0,99999}"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"{ 0}", "{ 0}"},
      {"{0", "{0"},
      {"a}b", "a}b"},
      {"{ {0}", "{ 5"},
      {"{0:0;(0)}", "{0:0;(0)}"},
      {"{0:F-1}", "{0:F-1}"},
      {"{0:D-5}", "{0:D-5}"},
      {"{0:N+2}", "{0:N+2}"},
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(Format(format, 5), expected) << format;
  // D2 is for integers, so 1.5 leaves the item as it stands while {1} after it is replaced.
  EXPECT_EQ(Format("{0:D2} {1}", 1.5, 2), "{0:D2} 2");
  // A space is allowed before the comma, though not before the index, and an empty format after
  // the colon counts as none.
  EXPECT_EQ(Format("{0 ,2}|{0:}", 5), " 5|5");
  for (const char* item : {"{0:F-1}", "{0:F-99}", "{0:N-1}"}) EXPECT_EQ(Format(item, -1.5), item);
}

TEST(Format, ExtremeNumbersGiveTextWithoutNulBytes) {
  // The largest double has 309 digits before the point; with 99 decimals and 102 group commas the
  // text would run to 511 characters.
  const double extremes[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(), 1e300};
  for (double value : extremes) {
    for (const char* item : {"{0:F99}", "{0:N99}", "{0:G}", "{0:R}", "{0:0.###}", "{0:#,##0.00}"}) {
      const std::string text = Format(item, value);
      EXPECT_FALSE(text.empty()) << item;
      // A std::string can hold NUL bytes, so a result cut from a wrongly sized buffer would show
      // here.
      EXPECT_EQ(text.find('\0'), std::string::npos) << item << " of " << value;
    }
  }
  // 309 digits, the point and 2 decimals make 312.
  EXPECT_EQ(Format("{0:F2}", std::numeric_limits<double>::max()).size(), 312u);
}

}  // namespace
}  // namespace engine
