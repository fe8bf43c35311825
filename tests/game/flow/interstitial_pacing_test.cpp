/*
 * Tests the pacing rule alone, with a hand-made record in place of the real one and explicit times
 * in place of a clock. A call counts itself in the record, then asks the advert layer if enough
 * calls or enough time have passed since the last show. The record's show values move only when
 * the layer answers.
 */
#include "game/flow/interstitial_pacing.h"

#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kStart = 1767225600000;

// A pacing record with one set of values for every option, and the requests it let out.
struct Record {
  bool on = true;
  // Interval in seconds, whereas the last play time is kept in milliseconds; Call converts its
  // offset to match.
  int interval = 0;
  int neededCalls = 0;
  DateTime AdsLastPlayTime{kStart};
  std::map<int, int> calls, callsAtLastShow;

  bool GetAdsSwitch(int) const { return on; }
  int GetAdsSplit(int) const { return interval; }
  int GetAdsCondition(int) const { return neededCalls; }
  // Reading a missing option through the map creates it with 0, so an option's first call starts
  // from zero without any set-up.
  int getPlayAdsTimes(int option) { return calls[option]; }
  int getLastPlayAdsTimes(int option) { return callsAtLastShow[option]; }
  void setPlayAdsTimes(int option, int times) { calls[option] = times; }
  void setLastPlayAdsTimes(int option, int times) { callsAtLastShow[option] = times; }
};

class PacingTest : public ::testing::Test {
 protected:
  /// One pacing call at `secondsAfterStart`; true when it asked the advert layer. The layer answers
  /// at once unless `answer` is false.
  bool Call(int option, double secondsAfterStart, bool answer = true) {
    bool asked = false;
    PaceInterstitial(record, option, DateTime{kStart + static_cast<std::int64_t>(secondsAfterStart * 1000)},
                     [&](std::function<void()> answered) {
                       // Asking and answering are recorded apart. The flag is set during the
                       // pacing call, so it is ready on return even when the answer is held back.
                       asked = true;
                       if (answer) answered();
                     });
    return asked;
  }

  Record record;
};

TEST_F(PacingTest, NeededCallsOfThreeAskAtTheThirdCallAndThenThreeCallsLater) {
  record.neededCalls = 3;
  record.interval = 1000;
  std::vector<bool> asked;
  // The calls are one second apart, far below the 1000-second interval, so only the count can
  // trigger. Call 3 asks, and call 6 asks because 6 - 3 reaches three again.
  for (int i = 0; i < 7; ++i) asked.push_back(Call(3, i));
  EXPECT_EQ(asked, (std::vector<bool>{false, false, true, false, false, true, false}));
  EXPECT_EQ(record.calls[3], 7);
  EXPECT_EQ(record.callsAtLastShow[3], 6) << "the count at the last show is the call that asked";
}

TEST_F(PacingTest, TheLastShowTimeIsSharedSoOneOptionsShowRestartsEveryInterval) {
  record.neededCalls = 100;
  record.interval = 30;
  // The limit is inclusive: exactly 30 seconds is enough. At 45 only 15 have passed since the show
  // at 30, and at 60 the 30 are complete again.
  EXPECT_TRUE(Call(1, 30)) << "the interval since the record's creation has passed";
  EXPECT_FALSE(Call(2, 45)) << "option 1's show at 30 s restarted option 2's interval";
  EXPECT_TRUE(Call(2, 60));
  EXPECT_EQ(record.AdsLastPlayTime.millis, kStart + 60000);
  EXPECT_EQ(record.callsAtLastShow[2], 0) << "a show by time does not move the call count at last show";
}

TEST_F(PacingTest, ASwitchedOffOptionNeitherAsksNorCounts) {
  record.on = false;
  EXPECT_FALSE(Call(4, 5000));
  // Counting the key does not create it, unlike the getters, so 0 shows that a switched-off option
  // leaves no trace in the call map.
  EXPECT_EQ(record.calls.count(4), 0u);
}

TEST_F(PacingTest, NoNeededCallsAsksAtEveryCallWhateverTheInterval) {
  record.interval = 1000;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Call(1, i)) << "call " << i;
}

TEST_F(PacingTest, WithoutAnAnswerThePaceStaysAsItWas) {
  record.neededCalls = 1;
  record.interval = 1000;
  EXPECT_TRUE(Call(1, 10, /*answer=*/false));
  EXPECT_EQ(record.AdsLastPlayTime.millis, kStart);
  // The call was let out, but with no answer both the show time and the count at the last show
  // keep their old values.
  EXPECT_EQ(record.callsAtLastShow[1], 0);
  EXPECT_EQ(record.calls[1], 1) << "the call itself is still counted";
}

}  // namespace
