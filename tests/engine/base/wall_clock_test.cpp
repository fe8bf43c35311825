/*
 * Tests WallClock with an injected time source and zone, and then with the system's own. Instants
 * are milliseconds since 1970, and local times are the same count shifted by the zone offset. The
 * injected settings are static, so the fixture clears them after each test.
 */
#include "engine/base/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/date_time.h"

namespace engine {
namespace {

class WallClockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The source set by a test may capture its local variables, so it must not be called after the
    // test ends.
    WallClock::SetUtcSource({});
    WallClock::SetZoneOffset(std::nullopt);
  }
};

TEST_F(WallClockTest, InjectedSourceAndZoneDriveNow) {
  std::int64_t now = 1709622489123;
  WallClock::SetUtcSource([&] { return now; });
  WallClock::SetZoneOffset(8 * 60);
  EXPECT_EQ(WallClock::NowUtc(), now);
  // The instant is 07:08:09 in UTC; eight hours ahead gives 15:08:09. One second later, three and
  // a half hours behind gives 03:38:10.
  EXPECT_EQ(FormatDateTime(WallClock::NowLocal()), "2024-03-05 15:08:09");
  now += 1000;
  EXPECT_EQ(WallClock::NowUtc(), 1709622490123);
  WallClock::SetZoneOffset(-(3 * 60 + 30));
  EXPECT_EQ(FormatDateTime(WallClock::NowLocal()), "2024-03-05 03:38:10");
  EXPECT_EQ(WallClock::LocalToUtc(WallClock::NowLocal()), now);
}

TEST_F(WallClockTest, SystemClockIsTheDefault) {
  const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const std::int64_t now = WallClock::NowUtc();
  EXPECT_GE(now, before);
  EXPECT_LT(now - before, 60000);
}

// With no zone injected the system's rules apply, daylight saving included.
TEST_F(WallClockTest, SystemZoneFollowsItsDaylightRules) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved != nullptr ? saved : "";
  // POSIX counts offsets westward, so -1 means one hour ahead of UTC.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  const std::int64_t winter = ParseDateTime("2024-01-15 12:00:00").Value();
  const std::int64_t summer = ParseDateTime("2024-07-15 12:00:00").Value();
  EXPECT_EQ(WallClock::ZoneOffsetMinutes(winter), 60);
  EXPECT_EQ(WallClock::ZoneOffsetMinutes(summer), 120);
  EXPECT_EQ(FormatDateTime(WallClock::UtcToLocal(summer)), "2024-07-15 14:00:00");
  // The extra 250 shows that milliseconds survive the conversion.
  EXPECT_EQ(WallClock::LocalToUtc(ParseDateTime("2024-07-15 14:00:00").Value() + 250), summer + 250);
  EXPECT_EQ(WallClock::LocalToUtc(ParseDateTime("2024-01-15 13:00:00").Value()), winter);
  EXPECT_EQ(WallClock::UtcToLocal(-500), 3600000 - 500) << "instants before 1970";
  // An unset TZ differs from an empty one, so each case is restored in its own way.
  if (saved != nullptr) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace engine
