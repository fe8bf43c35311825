/*
 * A sent notice calls the actions registered under its id, on the spot and in the order they were
 * registered, passing the id and a payload of any type. The tests register member functions and
 * function objects, send notices and compare the order written to a shared log. Removal depends on
 * when two actions count as equal, and a send works on the registrations as they stood when it
 * began. The last test covers the plain value holder that can travel as a payload.
 */
#include "framework/core/notice_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/notice.h"

namespace {

// Both listeners write to the same log, so it shows the order between them. The two operations
// share a signature, so registrations can differ in the operation alone.
class Listener {
 public:
  explicit Listener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnNotice(int type, const std::any& notice) {
    // The pointer form of any_cast gives null for an empty payload or another type instead of
    // throwing, and the log then shows "-".
    const std::string* text = std::any_cast<std::string>(&notice);
    log_.push_back(name_ + ":" + std::to_string(type) + ":" + (text ? *text : "-"));
  }
  void OnOther(int /*type*/, const std::any& /*notice*/) { log_.push_back(name_ + ":other"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class NoticeCenterTest : public ::testing::Test {
 protected:
  NoticeCenter bus;
  std::vector<std::string> log;
  Listener a{log, "a"}, b{log, "b"};
};

TEST_F(NoticeCenterTest, CallbacksRunAtOnceInRegistrationOrderWithIdAndPayload) {
  bus.Register(109, {&b, &Listener::OnNotice});
  bus.Register(109, {&a, &Listener::OnNotice});
  bus.Register(110, {&a, &Listener::OnOther});
  bus.SentNotification(109, std::string("ready"));
  EXPECT_EQ(log, (std::vector<std::string>{"b:109:ready", "a:109:ready"}));
  log.clear();
  bus.SentNotification(999, std::string("nobody"));
  EXPECT_TRUE(log.empty());
}

TEST_F(NoticeCenterTest, RemoveTakesTheLastEqualRegistrationAndIgnoresStrangers) {
  bus.Register(1, {&a, &Listener::OnNotice});
  bus.Register(1, {&b, &Listener::OnNotice});
  bus.Register(1, {&a, &Listener::OnNotice});
  // The list is a, b, a, and the last a goes, leaving a, b. Taking the first one would leave b, a
  // and fail the order check below.
  bus.Remove(1, {&a, &Listener::OnNotice});
  bus.SentNotification(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1:-", "b:1:-"}));

  log.clear();
  bus.Remove(1, {&a, &Listener::OnOther});  // another operation of the same owner
  bus.Remove(1, {&b, &Listener::OnOther});
  bus.Remove(2, {&a, &Listener::OnNotice});  // an id never registered
  bus.SentNotification(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1:-", "b:1:-"}));

  log.clear();
  bus.Remove(1, {&a, &Listener::OnNotice});
  bus.Remove(1, {&b, &Listener::OnNotice});
  bus.SentNotification(1);
  EXPECT_TRUE(log.empty());
  bus.Register(1, {&b, &Listener::OnNotice});
  bus.SentNotification(1);
  EXPECT_EQ(log, std::vector<std::string>{"b:1:-"});
}

// Copies of one action are equal, but two actions built from the same lambda text are not. The
// lookalike removes nothing, so the first send makes 2 calls; removing one copy leaves one, and
// the total becomes 3.
TEST_F(NoticeCenterTest, AFunctionObjectIsEqualToItsCopiesOnly) {
  int calls = 0;
  NoticeAction count([&calls](int, const std::any&) { ++calls; });
  NoticeAction lookalike([&calls](int, const std::any&) { ++calls; });
  bus.Register(5, count);
  bus.Register(5, count);
  bus.Remove(5, lookalike);
  bus.SentNotification(5);
  EXPECT_EQ(calls, 2);
  bus.Remove(5, count);
  bus.SentNotification(5);
  EXPECT_EQ(calls, 3);
}

// An action removed during a send still gets that notice, and one added during it waits for the
// next. An owner must therefore stay alive until the running send is over, even after removing
// itself.
TEST_F(NoticeCenterTest, CallbacksMayChangeTheRegistrationsOfTheNoticeBeingSent) {
  NoticeAction second([this](int, const std::any&) { log.push_back("second"); });
  NoticeAction late([this](int, const std::any&) { log.push_back("late"); });
  NoticeAction first([&](int, const std::any&) {
    log.push_back("first");
    bus.Remove(7, second);
    bus.Register(7, late);
  });
  bus.Register(7, first);
  bus.Register(7, second);
  bus.SentNotification(7);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  bus.Remove(7, first);
  bus.SentNotification(7);
  EXPECT_EQ(log, std::vector<std::string>{"late"});
}

TEST(NoticeTest, SingleValueFormsLeaveTheOtherFieldsAtRest) {
  const Notice number(5);
  EXPECT_EQ(number.GetInt(), 5);
  EXPECT_FALSE(number.GetBool());
  EXPECT_EQ(number.GetFloat(), 0.0f);
  EXPECT_EQ(number.GetVector3(), glm::vec3(0, 0, 0));
  // The glm constructor takes w first, so the resting value is the identity rotation, not all
  // zeros. In the last check below, the second argument is x.
  EXPECT_EQ(number.GetQuaternion(), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(Notice::TRUE.GetBool());
  EXPECT_FALSE(Notice::FALSE.GetBool());
  const Notice all(true, 2, 0.5f, {1, 2, 3}, glm::quat(0, 1, 0, 0));
  EXPECT_EQ(all.GetVector3(), glm::vec3(1, 2, 3));
  EXPECT_EQ(all.GetQuaternion().x, 1.0f);
}

}  // namespace
