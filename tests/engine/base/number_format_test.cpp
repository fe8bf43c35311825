/*
 * Checks FormatNumber by pairing a value with a list of formats and comparing each text with a
 * fixed expectation. ExpectFormats carries one value through its cases, so a single line can show
 * several formats of the same number. The formats are either a standard letter with an optional
 * precision or a custom pattern of placeholders. The two kinds round differently, and an
 * unsupported format has to come back as an error.
 */
#include "engine/base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Case {
  const char* format;
  const char* expected;
};

template <typename T>
void ExpectFormats(T value, std::initializer_list<Case> cases) {
  // ASSERT_TRUE returns from this helper only: a format that fails skips the rest of its list, and
  // the calling test goes on with its next line.
  for (const Case& c : cases) {
    Result<std::string> text = FormatNumber(value, c.format);
    ASSERT_TRUE(text.Ok()) << value << " \"" << c.format << "\": " << text.ErrorText();
    EXPECT_EQ(text.Value(), c.expected) << value << " with \"" << c.format << "\"";
  }
}

TEST(FormatNumber, IntegersInStandardFormats) {
  ExpectFormats(5, {{"", "5"}, {"D2", "05"}, {"d3", "005"}, {"F2", "5.00"}, {"F0", "5"}, {"N", "5.00"}});
  ExpectFormats(-5, {{"", "-5"}, {"D3", "-005"}, {"F1", "-5.0"}});
  ExpectFormats(123, {{"D2", "123"}});
  ExpectFormats(0, {{"D", "0"}, {"N0", "0"}});
  ExpectFormats(1234567, {{"N0", "1,234,567"}, {"N1", "1,234,567.0"}, {"G", "1234567"}});
  // The smallest int64 has no positive counterpart in its own type, so its digits cannot come from
  // plain negation.
  ExpectFormats(std::numeric_limits<std::int64_t>::min(), {{"", "-9223372036854775808"}, {"N0", "-9,223,372,036,854,775,808"}});
  ExpectFormats(std::numeric_limits<std::uint64_t>::max(), {{"", "18446744073709551615"}});
}

TEST(FormatNumber, IntegersInCustomFormats) {
  // A comma after the last digit placeholder divides by 1000: 1234567 becomes 1234.567 and prints
  // as 1,235K, and two such commas leave 1.
  ExpectFormats(1234567, {{"#,##0", "1,234,567"}, {"0.##", "1234567"}, {"#,##0,K", "1,235K"}, {"0,,", "1"}});
  ExpectFormats(5, {{"00", "05"}, {"'#'0", "#5"}, {"\\#0", "#5"}, {"0 \"pcs\"", "5 pcs"}, {"#", "5"}, {"x0.0x", "x5.0x"}});
  ExpectFormats(0, {{"#,##0", "0"}, {"#", ""}, {"0.00", "0.00"}});
  ExpectFormats(-42, {{"0", "-42"}, {"$0", "-$42"}, {"000", "-042"}});
}

TEST(FormatNumber, DoublesShortestRoundTrip) {
  ExpectFormats(0.1, {{"", "0.1"}, {"G", "0.1"}, {"R", "0.1"}});
  ExpectFormats(1.0 / 3, {{"", "0.3333333333333333"}});
  ExpectFormats(100.0, {{"", "100"}});
  ExpectFormats(2.5, {{"", "2.5"}});
  ExpectFormats(1e14, {{"", "100000000000000"}});
  ExpectFormats(123456789012345.0, {{"", "123456789012345"}});
  ExpectFormats(1e15, {{"", "1E+15"}});
  ExpectFormats(1234567890123456789.0, {{"", "1.2345678901234568E+18"}});
  ExpectFormats(1e300, {{"", "1E+300"}});
  ExpectFormats(0.0001, {{"", "0.0001"}});
  ExpectFormats(0.00001, {{"", "1E-05"}});
  ExpectFormats(-1.5e-10, {{"", "-1.5E-10"}});
  ExpectFormats(-0.0, {{"", "-0"}});
  ExpectFormats(std::nan(""), {{"", "NaN"}, {"F2", "NaN"}, {"0.##", "NaN"}});
  ExpectFormats(-std::numeric_limits<double>::infinity(), {{"", "-Infinity"}});
}

TEST(FormatNumber, FloatsShortestRoundTrip) {
  ExpectFormats(0.1f, {{"", "0.1"}});
  ExpectFormats(1.0f / 3, {{"", "0.33333334"}});
  ExpectFormats(0.5f, {{"", "0.5"}});
  // All eight digits of 16777216 are significant and it stays plain, while 1E+07 and 1.5E+07 have
  // the same magnitude but take an exponent.
  ExpectFormats(16777216.0f, {{"", "16777216"}});
  ExpectFormats(1e7f, {{"", "1E+07"}});
  ExpectFormats(1.5e7f, {{"", "1.5E+07"}});
  ExpectFormats(1234567.0f, {{"", "1234567"}});
}

TEST(FormatNumber, FixedPointRoundsTheExactBinaryValue) {
  // 1.005 is stored a little below 1.005; 0.125 and 2.5 are exact ties, which go to the even digit.
  ExpectFormats(1.005, {{"F2", "1.00"}});
  ExpectFormats(0.125, {{"F2", "0.12"}});
  ExpectFormats(2.5, {{"F0", "2"}});
  ExpectFormats(3.14159, {{"F2", "3.14"}, {"F", "3.14"}, {"F4", "3.1416"}});
  ExpectFormats(-1.5, {{"F0", "-2"}});
  ExpectFormats(1234.5678, {{"N2", "1,234.57"}, {"n0", "1,235"}});
  ExpectFormats(-1234567.891, {{"N1", "-1,234,567.9"}});
  ExpectFormats(1.1f, {{"F2", "1.10"}});
  ExpectFormats(0.1f, {{"F2", "0.10"}});
}

TEST(FormatNumber, CustomFormatsRoundHalfUpAtFifteenDigits) {
  // Rounding to fifteen digits first turns the stored 1.00499999999999989 into 1.005, and the half
  // then goes up to 1.01, where F2 gives 1.00.
  ExpectFormats(1.005, {{"0.00", "1.01"}});
  ExpectFormats(2.5, {{"0", "3"}});
  ExpectFormats(0.125, {{"0.##", "0.13"}});
  ExpectFormats(1.5, {{"0.##", "1.5"}, {"0.00", "1.50"}, {"#.#", "1.5"}});
  ExpectFormats(1.0, {{"0.##", "1"}, {"0.0#", "1.0"}});
  ExpectFormats(0.5, {{"#.##", ".5"}, {"0%", "50%"}});
  ExpectFormats(0.1234, {{"0.0%", "12.3%"}});
  ExpectFormats(12.5, {{".##", "12.5"}});
  // The second point is ignored but the zero after it still counts, which makes two decimals.
  ExpectFormats(1234.5, {{"#,##0.00", "1,234.50"}, {"0.0.0", "1234.50"}});
  ExpectFormats(-0.001, {{"0.##", "0"}});
  ExpectFormats(999.999, {{"0.00", "1000.00"}});
  // The float is stored near 2.67499995, so fifteen digits would give 2.67; reaching 2.68 takes a
  // float rounded to fewer digits first.
  ExpectFormats(2.675f, {{"0.00", "2.68"}}) ;
}

TEST(FormatNumber, UnsupportedFormatsAreErrors) {
  for (const char* format : {"X2", "E3", "P", "C", "G5", "0;(0)", "0E+0", "'abc"}) {
    EXPECT_FALSE(FormatNumber(255, format).Ok()) << format;
  }
  EXPECT_FALSE(FormatNumber(1.5, "D2").Ok()) << "D is for integers only";
  EXPECT_FALSE(FormatNumber(1.5f, "X").Ok());
}

}  // namespace
}  // namespace engine
