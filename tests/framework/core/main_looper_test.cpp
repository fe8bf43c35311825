/*
 * Work posted from a worker thread waits in a queue and runs on the main thread during the next
 * engine frame, while work posted on the main thread runs before the post returns. The tests post
 * through the looper object, the static form, PostMainLooper and callbacks wrapped by Parse, then
 * run frames by hand and compare what was recorded. The test's own thread is the main thread, and
 * each worker is joined before a frame runs, so the recording containers need no lock.
 */
#include "framework/core/main_looper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/framework/core/log_capture.h"

namespace {

class MainLooperTest : public ::testing::Test {
 protected:
  // The looper lives on a game object, so it is fetched here, once the engine member has been
  // built.
  void SetUp() override { looper = MainLooper::Instance(); }
  // Runs `work` on a worker thread and waits for it.
  static void OnWorker(const std::function<void()>& work) { std::thread(work).join(); }

  engine::Engine engine;
  MainLooper* looper = nullptr;
  std::vector<std::string> ran;
  framework_testing::LogCapture log;
};

TEST_F(MainLooperTest, LivesOnAKeptObjectOfItsOwnOnTheMainThread) {
  ASSERT_NE(looper, nullptr);
  EXPECT_EQ(looper->gameObject()->name(), "MainLooper");
  EXPECT_EQ(looper->gameObject()->scene(), engine::World::kKeptScene);
  EXPECT_EQ(MainLooper::Instance(), looper);
  EXPECT_TRUE(MainLooper::IsMainThread());
  // Starts as true so that the check fails if the worker never writes its answer.
  bool workerIsMain = true;
  OnWorker([&] { workerIsMain = MainLooper::IsMainThread(); });
  EXPECT_FALSE(workerIsMain);
}

TEST_F(MainLooperTest, AMainThreadPostRunsBeforePostReturns) {
  looper->post([this] { ran.push_back("now"); });
  EXPECT_EQ(ran, std::vector<std::string>{"now"});
  // An absent action is ignored by both forms, neither run nor queued.
  looper->post(nullptr);
  MainLooper::Post(nullptr);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MainLooperTest, WorkerPostsRunOnceInPostingOrderOnTheNextFrame) {
  std::thread::id ranOn;
  OnWorker([&] {
    MainLooper::Post([&] { ran.push_back("first"); });
    looper->post([&] {
      ran.push_back("second");
      ranOn = std::this_thread::get_id();
    });
  });
  EXPECT_TRUE(ran.empty());
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // Further frames show that a batch leaves the queue when it runs; otherwise the two entries
  // would be recorded again.
  engine.RunFrames(3);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MainLooperTest, ManyWorkersLoseNothing) {
  constexpr int kThreads = 8, kPosts = 500;
  std::vector<int> counts(kThreads, 0);
  std::vector<std::vector<int>> orders(kThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      // The action captures t and i by value, since the loop moves on before the action runs. Only
      // the main thread writes to the inner vectors, during the frame below.
      for (int i = 0; i < kPosts; ++i) MainLooper::Post([&, t, i] { orders[t].push_back(i); });
    });
  }
  // All 8 x 500 = 4000 posts are queued before the single frame, which must run every one of them.
  // Order between threads is left open.
  for (std::thread& worker : workers) worker.join();
  engine.RunFrame();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(orders[t].size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(orders[t][i], i);  // each thread's posts keep their order
  }
}

TEST_F(MainLooperTest, APostFromInsideABatchWaitsOrRunsByItsThread) {
  OnWorker([&] {
    MainLooper::Post([&] {
      ran.push_back("batch");
      MainLooper::Post([&] { ran.push_back("inline"); });  // main thread: at once
      // The batch waits here for a worker that is itself posting. If the looper held its queue
      // lock while running actions, the two would wait for each other forever. The worker's action
      // joins a new batch, so it is missing from this frame.
      OnWorker([&] { MainLooper::Post([&] { ran.push_back("next frame"); }); });
      ran.push_back("batch end");
    });
  });
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"batch", "inline", "batch end"}));
  engine.RunFrame();
  EXPECT_EQ(ran.back(), "next frame");
}

TEST_F(MainLooperTest, AFailingActionIsLoggedAndTheRestOfTheBatchRuns) {
  OnWorker([&] {
    MainLooper::Post([&] { ran.push_back("before"); });
    MainLooper::Post([] { throw std::runtime_error("boom"); });
    // An int is not a std::exception, so the looper must also catch values of unknown type. It
    // logs this one too, which makes the two errors expected below.
    MainLooper::Post([] { throw 42; });
    MainLooper::Post([&] { ran.push_back("after"); });
  });
  engine.RunFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_TRUE(log.HasError("boom"));
  engine.RunFrame();
  EXPECT_EQ(ran.size(), 2u);  // nothing runs twice
}

TEST_F(MainLooperTest, PostMainLooperCapturesArgumentsWhenCalled) {
  int value = 5;
  std::vector<int> got;
  std::function<void(int)> record = [&](int v) { got.push_back(v); };
  OnWorker([&] {
    // The argument is copied at the call, so the recorded value is 5 even though the variable
    // becomes 6 before the frame runs.
    PostMainLooper(record, value);
    value = 6;
    PostMainLooper([&](int a, const std::string& b, double c, char d) {
      ran.push_back(std::to_string(a) + b + std::to_string(static_cast<int>(c)) + d);
    }, 1, std::string("x"), 2.0, 'y');
    PostMainLooper(std::function<void()>());  // absent: a call that does nothing
    PostMainLooper([&] { ran.push_back("none"); });
  });
  EXPECT_TRUE(got.empty());
  engine.RunFrame();
  EXPECT_EQ(got, std::vector<int>{5});
  EXPECT_EQ(ran, (std::vector<std::string>{"1x2y", "none"}));
}

// The wrapped callbacks take their arguments on the worker and share one queue, so the calls
// arrive in order as "3a", "zero", "4b".
TEST_F(MainLooperTest, ParseMakesCallbacksThatPostTheirCall) {
  std::vector<std::string> got;
  std::function<void(int, std::string)> two = MainLooper::Parse(std::function<void(int, std::string)>(
      [&](int n, std::string s) { got.push_back(std::to_string(n) + s); }));
  std::function<void()> none = MainLooper::Parse(std::function<void()>([&] { got.push_back("zero"); }));
  OnWorker([&] {
    two(3, "a");
    none();
    two(4, "b");
  });
  EXPECT_TRUE(got.empty());
  engine.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"3a", "zero", "4b"}));
  two(5, "c");  // on the main thread the call runs at once
  EXPECT_EQ(got.back(), "5c");
}

}  // namespace
