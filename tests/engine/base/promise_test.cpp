/*
 * Exercises Promise without threads or an event loop: settling a promise runs its continuations
 * inside the call to Resolve or Reject, so each test can check the outcome on the next line. Then
 * and Catch return a further promise, and values, errors and thrown exceptions travel down that
 * chain. The later tests cover joining several promises with All, and who keeps the shared state
 * alive while a chain runs or stays pending.
 */
#include "engine/base/promise.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/format.h"

namespace engine {
namespace {

TEST(Promise, ContinuationsRunAtOnceInTheOrderAdded) {
  Promise<int> promise;
  std::vector<std::string> calls;
  promise.Then([&](int v) { calls.push_back(Format("a{0}", v)); });
  promise.Then([&](int v) { calls.push_back(Format("b{0}", v)); });
  EXPECT_TRUE(calls.empty());
  promise.Resolve(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"a4", "b4"}));
  promise.Then([&](int v) { calls.push_back(Format("late{0}", v)); });
  EXPECT_EQ(calls.back(), "late4") << "a settled promise runs a new continuation at once";
}

TEST(Promise, ContinuationAddedWhileDispatchingRunsAfterThoseAlreadyWaiting) {
  Promise<int> promise;
  std::vector<std::string> calls;
  // The promise already counts as settled here, yet the inner continuation must queue behind
  // "second"; running it on the spot would put it between the two.
  promise.Then([&](int) {
    calls.push_back("first");
    promise.Then([&](int) { calls.push_back("added inside"); });
  });
  promise.Then([&](int) { calls.push_back("second"); });
  promise.Resolve(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added inside"}));
}

TEST(Promise, FirstSettlementWins) {
  Promise<int> promise;
  int seen = 0;
  int failures = 0;
  // Catch hangs on the promise that Then returned, so a late Reject that got through would show up
  // in the failure count.
  promise.Then([&](int v) { seen = v; }).Catch([&](const Error&) { ++failures; });
  promise.Resolve(1);
  promise.Resolve(2);
  promise.Reject(Fail("late"));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(promise.IsResolved());
}

TEST(Promise, ThenTransformsAndFollowsReturnedPromises) {
  Promise<int> source;
  Promise<std::string> inner;
  std::string result;
  // The 5 is doubled to 10, and the next step returns a promise, which is unwrapped: the last Then
  // receives the string. The returned copy shares its state with inner, so resolving inner outside
  // finishes the chain.
  source.Then([](int v) { return v * 2; })
      .Then([&](int v) {
        EXPECT_EQ(v, 10);
        return inner;
      })
      .Then([&](const std::string& text) { result = text; });
  source.Resolve(5);
  EXPECT_TRUE(result.empty()) << "waits for the returned promise";
  inner.Resolve("done");
  EXPECT_EQ(result, "done");
}

TEST(Promise, RejectionSkipsThenAndReachesCatch) {
  Promise<int> source;
  bool thenRan = false;
  std::string caught;
  int recovered = 0;
  source.Then([&](int v) {
          thenRan = true;
          return v;
        })
      .Catch([&](const Error& error) {
        // Returning a value from Catch turns the chain back into a resolved one, so the last Then
        // runs with -1.
        caught = error.message;
        return -1;
      })
      .Then([&](int v) { recovered = v; });
  source.Reject(Fail("no network"));
  EXPECT_FALSE(thenRan);
  EXPECT_EQ(caught, "no network");
  EXPECT_EQ(recovered, -1);
}

TEST(Promise, CatchWithoutAValueResolvesTheDefaultAndPassesResolutionsThrough) {
  int after = -5;
  // The handler returns nothing, so the next promise resolves with int's default. Starting from -5
  // shows that the 0 was really delivered.
  Promise<int>::Rejected(Fail("x")).Catch([](const Error&) {}).Then([&](int v) { after = v; });
  EXPECT_EQ(after, 0);
  int passed = 0;
  bool handlerRan = false;
  Promise<int>::Resolved(7).Catch([&](const Error&) { handlerRan = true; }).Then([&](int v) { passed = v; });
  EXPECT_EQ(passed, 7);
  EXPECT_FALSE(handlerRan);
}

TEST(Promise, ThrowingContinuationRejectsTheNextPromise) {
  std::string caught;
  Promise<int>::Resolved(1)
      .Then([](int) -> int { throw std::runtime_error("bad reply"); })
      .Then([](int v) { return v; })
      .Catch([&](const Error& error) { caught = error.message; });
  EXPECT_EQ(caught, "bad reply");
  std::string caughtAgain;
  Promise<void>::Rejected(Fail("first"))
      .Catch([](const Error&) { throw 42; })
      .Catch([&](const Error& error) { caughtAgain = error.message; });
  EXPECT_FALSE(caughtAgain.empty());
}

TEST(Promise, VoidPromisesChainAndRecover) {
  Promise<void> done;
  int steps = 0;
  // The first step raises the count to 1, the second turns the void chain into one of int, and its
  // 3 brings the count to 4.
  done.Then([&] { ++steps; }).Then([&] { return 3; }).Then([&](int v) { steps += v; });
  done.Resolve();
  EXPECT_EQ(steps, 4);
  bool recovered = false;
  Promise<void>::Rejected(Fail("x")).Catch([](const Error&) {}).Then([&] { recovered = true; });
  EXPECT_TRUE(recovered);
}

TEST(Promise, AllKeepsTheGivenOrderAndFailsOnTheFirstRejection) {
  std::vector<Promise<int>> parts(3);
  std::vector<int> values;
  Promise<int>::All(parts).Then([&](const std::vector<int>& all) { values = all; });
  // Resolved in the order 2, 0, 1, the results must still come out by index, and nothing may
  // arrive while one part is pending.
  parts[2].Resolve(30);
  parts[0].Resolve(10);
  EXPECT_TRUE(values.empty());
  parts[1].Resolve(20);
  EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));

  std::vector<Promise<int>> failing(2);
  std::string caught;
  int rejections = 0;
  Promise<int>::All(failing).Catch([&](const Error& error) {
    caught = error.message;
    ++rejections;
    // All of int promises yields a vector, so the recovery value has to be a vector too.
    return std::vector<int>{};
  });
  failing[1].Reject(Fail("second failed"));
  failing[0].Reject(Fail("first failed"));
  EXPECT_EQ(caught, "second failed");
  EXPECT_EQ(rejections, 1);

  bool emptyDone = false;
  // With no parts, no later settlement could finish the joined promise, so it must be resolved
  // from the start.
  Promise<void>::All({}).Then([&] { emptyDone = true; });
  EXPECT_TRUE(emptyDone);
  std::vector<Promise<void>> voids(2);
  bool voidsDone = false;
  Promise<void>::All(voids).Then([&] { voidsDone = true; });
  voids[0].Resolve();
  voids[1].Resolve();
  EXPECT_TRUE(voidsDone);
}

TEST(Promise, APromiseDroppedInsideItsOwnContinuationIsSafe) {
  auto holder = std::make_unique<Promise<int>>();
  int seen = 0;
  holder->Then([&](int v) {
    // This drops the only handle while Resolve is still running. The lambda must outlive the
    // reset, since the next line uses its captures, and the second continuation must still run: 2
    // + 2 gives 4.
    holder.reset();
    seen = v;
  });
  holder->Then([&](int v) { seen += v; });
  holder->Resolve(2);
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(holder, nullptr);
}

// A pending promise owns only what is chained after it; once its handles go, everything is freed.
TEST(Promise, ChainsThatStayPendingForEverAreFreed) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  {
    Promise<int> never;
    Promise<std::string> innerNever;
    std::vector<Promise<int>> parts(2);
    // Every lambda holds a copy of the token, so a chain kept alive by a reference cycle would
    // keep the token alive as well.
    never.Then([token](int v) { return v + *token; })
        .Then([token, innerNever](int) { return innerNever; })
        .Catch([token](const Error&) { return std::string(); });
    Promise<int>::All(parts).Then([token](const std::vector<int>&) {});
    // One finished part leaves the joined promise half done, with a result stored and another
    // awaited.
    parts[0].Resolve(1);
    // Now only the lambdas own the token; the check below confirms that they do, without which the
    // final one would prove nothing.
    token.reset();
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
