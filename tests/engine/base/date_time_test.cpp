/*
 * Checks the conversions between milliseconds since 1970-01-01, civil date fields and fixed-format
 * texts. Counts may be negative, and times before 1970 must round down to the earlier second or
 * day, not toward zero. Going from a count to fields or text cannot fail here, whereas going back
 * from fields or text returns a result, because these can name days or hours that do not exist.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTime, CivilFieldsOfMillisecondCounts) {
  struct Case {
    std::int64_t millis;
    CivilTime civil;
  };
  // The table sits on edges: one millisecond before the epoch, both ends of a leap day in a year
  // divisible by 400, and the first day of year 1 and last millisecond of year 9999.
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 0}},
      {-1, {1969, 12, 31, 23, 59, 59, 999}},
      {951782400000, {2000, 2, 29, 0, 0, 0, 0}},
      {951868799999, {2000, 2, 29, 23, 59, 59, 999}},
      {1709622489123, {2024, 3, 5, 7, 8, 9, 123}},
      {253402300799999, {9999, 12, 31, 23, 59, 59, 999}},
      {-62135596800000, {1, 1, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const CivilTime civil = ToCivilTime(c.millis);
    EXPECT_EQ(civil.year, c.civil.year) << c.millis;
    EXPECT_EQ(civil.month, c.civil.month) << c.millis;
    EXPECT_EQ(civil.day, c.civil.day) << c.millis;
    EXPECT_EQ(civil.hour, c.civil.hour) << c.millis;
    EXPECT_EQ(civil.minute, c.civil.minute) << c.millis;
    EXPECT_EQ(civil.second, c.civil.second) << c.millis;
    EXPECT_EQ(civil.millisecond, c.civil.millisecond) << c.millis;
    Result<std::int64_t> back = FromCivilTime(c.civil);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Value(), c.millis);
  }
}

TEST(DateTime, EveryDayOfFourCenturiesRoundTrips) {
  // 146097 days are 400 Gregorian years, after which the calendar repeats. It is also 7 times
  // 20871, so steps of a week land on day 0 and on both ends.
  for (std::int64_t day = -146097; day <= 146097; day += 7) {
    // The extra 12.345 seconds keep the time off midnight, so negative days also test rounding
    // down.
    const std::int64_t millis = day * kMillisPerDay + 12345;
    Result<std::int64_t> back = FromCivilTime(ToCivilTime(millis));
    ASSERT_TRUE(back.Ok());
    ASSERT_EQ(back.Value(), millis);
  }
}

TEST(DateTime, FieldsOutOfRangeAreErrors) {
  // 1900 is divisible by 100 but not by 400, so it has no February 29, unlike 2000 below. Each
  // entry has one field just out of range, such as hour 24 or millisecond 1000.
  const CivilTime bad[] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
                           {2024, 1, 0},  {2024, 1, 1, 24}, {2024, 1, 1, 0, 60}, {2024, 1, 1, 0, 0, 60},
                           {2024, 1, 1, 0, 0, 0, 1000}};
  for (const CivilTime& civil : bad) EXPECT_FALSE(FromCivilTime(civil).Ok()) << civil.year << "-" << civil.month;
  EXPECT_TRUE(FromCivilTime({2000, 2, 29}).Ok());
  EXPECT_TRUE(FromCivilTime({2024, 2, 29}).Ok());
}

TEST(DateTime, TextsBothWays) {
  EXPECT_EQ(FormatDateTime(1709622489123), "2024-03-05 07:08:09");
  EXPECT_EQ(FormatDate(1709622489123), "2024-03-05");
  EXPECT_EQ(FormatDateTime(-1), "1969-12-31 23:59:59");
  // The text holds whole seconds, so the 123 milliseconds formatted above do not come back.
  EXPECT_EQ(ParseDateTime("2024-03-05 07:08:09").Value(), 1709622489000);
  EXPECT_EQ(ParseDate("2024-03-05").Value(), 1709596800000);
  EXPECT_EQ(ParseDate("1969-12-31").Value(), -kMillisPerDay);
}

TEST(DateTime, MalformedOrImpossibleTextsAreErrors) {
  // Fields have fixed widths and separators, and nothing may stand before or after them. "+024"
  // has the right width, but a sign is not a digit.
  for (const char* text : {"", "2024-3-05 07:08:09", "2024-03-05T07:08:09", "2024-03-05 07:08:09 ", " 2024-03-05 07:08:09",
                           "2024-02-30 00:00:00", "2024-03-05 24:00:00", "2024-03-05 07:08", "2024/03/05 07:08:09",
                           "+024-03-05 07:08:09"}) {
    EXPECT_FALSE(ParseDateTime(text).Ok()) << text;
  }
  for (const char* text : {"2024-03-5", "2023-02-29", "2024-03-05 00:00:00", "20240305"}) {
    EXPECT_FALSE(ParseDate(text).Ok()) << text;
  }
}

TEST(DateTime, DayBoundaries) {
  EXPECT_EQ(StartOfDay(1709622489123), 1709596800000);
  EXPECT_EQ(StartOfDay(1709596800000), 1709596800000);
  // Division that truncates would put -1 into day 0; it belongs to the day that starts at
  // -kMillisPerDay.
  EXPECT_EQ(StartOfDay(-1), -kMillisPerDay);
  EXPECT_EQ(DayNumber(0), 0);
  EXPECT_EQ(DayNumber(kMillisPerDay - 1), 0);
  EXPECT_EQ(DayNumber(-1), -1);
  // 19787 days of 86400000 ms are 1709596800000, the start of day expected above.
  EXPECT_EQ(DayNumber(1709622489123), 19787);
}

}  // namespace
}  // namespace engine
