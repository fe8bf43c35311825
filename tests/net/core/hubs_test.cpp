// Both hubs, time-outs and the retry flow against the backend stand-in.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "net/core/http_behaviour.h"
#include "net/core/sync_request_hub.h"
#include "tests/net/net_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;

class HubsTest : public NetTest {
 protected:
  /// A request's outcome as its caller sees it, counting how often it was answered.
  struct Outcome {
    int answers = 0;
    int action = -1;
    long long status = 0;
  };

  // The callback and the test share the outcome, so an answer that comes late still writes to live
  // memory. Answers are counted rather than flagged, which lets a test notice a second one. Only a
  // fulfilled promise is counted: a rejected one would leave answers at 0 and make the waiting
  // PumpUntil fail.
  std::shared_ptr<Outcome> Track(engine::Promise<EchoResponse> reply) {
    auto outcome = std::make_shared<Outcome>();
    reply.Then([outcome](const EchoResponse& r) {
      ++outcome->answers;
      outcome->action = r.srcResponse.action;
      outcome->status = r.status;
    });
    return outcome;
  }

  static RequestBuilder Sync(RequestBuilder builder) { return builder.SetSync(true); }
};

TEST_F(HubsTest, TenRequestsInOneFrameRunEightAtATimeAndAllComplete) {
  auto api = Utf8Api();
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 10; ++i) {
    outcomes.push_back(Track(api->Send<EchoResponse>(RequestBuilder::Create("/echo", "GET").SetQuery("n", i))));
  }
  // No frame has run since the first Send, so these counts show that the hub starts requests
  // inside the call itself.
  EXPECT_EQ(api->sends.size(), 8u) << "eight start within the call, two wait";
  EXPECT_EQ(api->ReqHub()->InFlightCount(), 8u);
  EXPECT_EQ(api->ReqHub()->QueuedCount(), 2u);
  EXPECT_EQ(HttpBehaviour::Instance()->Client().ActiveCount(), 8u);

  // The ninth send has to wait for a slot to come free, which takes pumped frames.
  ASSERT_TRUE(PumpUntil([&] { return api->sends.size() > 8; }));
  EXPECT_LT(api->ReqHub()->InFlightCount(), 9u) << "never more than eight in flight";

  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& o : outcomes) {
      if (o->answers == 0) return false;
    }
    return true;
  }));
  for (const auto& o : outcomes) {
    EXPECT_EQ(o->answers, 1);
    EXPECT_EQ(o->action, RespAction::TRUE);
    EXPECT_EQ(o->status, 200);
  }
  // Queued requests left in order: the ninth and tenth sends carry n=8 and n=9.
  EXPECT_THAT(api->sends[8].url, ::testing::HasSubstr("?n=8&"));
  EXPECT_THAT(api->sends[9].url, ::testing::HasSubstr("?n=9&"));
  EXPECT_EQ(api->ReqHub()->InFlightCount(), 0u);
}

TEST_F(HubsTest, TimeOutIsReportedOnceAndTheLateReplyIgnored) {
  auto api = Utf8Api();
  // Set once before the loop, the delay has to hold for the request of each round, one per hub.
  server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::None, 400, -1});
  for (bool sync : {false, true}) {
    // The time-out counts engine time, which runs ahead of the real clock while frames are pumped.
    // Three engine seconds are therefore over before the server's delayed reply arrives.
    RequestBuilder builder = RequestBuilder::Create("/echo", "GET").SetTimeOut(3).SetSync(sync);
    // Taken before sending, so that a higher count later proves this round's request did reach the
    // server.
    const size_t before = server_->ReceivedCount();
    auto outcome = Track(api->Send<EchoResponse>(builder));
    ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; })) << sync;
    EXPECT_EQ(outcome->action, RespAction::TIME_OUT) << sync;
    // Give the server time to answer the aborted transfer, and the client frames to see it.
    ASSERT_TRUE(PumpUntil([&] { return server_->ReceivedCount() > before; })) << sync;
    PumpFor(0.05);
    // A late reply that was not ignored would show here as a second answer or as a changed action.
    EXPECT_EQ(outcome->answers, 1) << sync;
    EXPECT_EQ(outcome->action, RespAction::TIME_OUT) << sync;
  }
}

TEST_F(HubsTest, NoTimeOutWhenNeitherBuilderNorApiSetsOne) {
  auto api = Utf8Api();
  server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::None, 300, 1});
  auto outcome = Track(api->Send<EchoResponse>(RequestBuilder::Create("/echo", "GET")));
  ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
  // The delayed reply outlasts more than two engine seconds, so a short built-in time-out would
  // have fired by now.
  EXPECT_GT(engine::Time::realtimeSinceStartup(), 2.0f) << "many virtual seconds passed meanwhile";
  EXPECT_EQ(outcome->action, RespAction::TRUE);
}

TEST_F(HubsTest, Http500AndGarbageArriveAsCompletedOnBothHubsAndADropAsANetworkError) {
  auto api = Utf8Api();
  struct Case {
    backend::FaultMode mode;
    int action;
    long long status;
  };
  // The action tells only whether an HTTP exchange took place. A 500 or an unreadable body still
  // gives TRUE with the server's status, so callers must check the status too. A dropped
  // connection has no status and gives FALSE with 0.
  for (const Case& c : {Case{backend::FaultMode::Error500, RespAction::TRUE, 500},
                        Case{backend::FaultMode::Garbage, RespAction::TRUE, 200},
                        Case{backend::FaultMode::Drop, RespAction::FALSE, 0}}) {
    for (bool sync : {false, true}) {
      // Set anew for each send, so that both hubs meet the same fault.
      server_->SetFault("/api/echo", backend::Fault{c.mode, 0, 1});
      auto outcome = Track(api->Send<EchoResponse>(RequestBuilder::Create("/echo", "GET").SetSync(sync)));
      ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
      EXPECT_EQ(outcome->action, c.action) << static_cast<int>(c.mode) << " sync " << sync;
      EXPECT_EQ(outcome->status, c.status) << static_cast<int>(c.mode) << " sync " << sync;
    }
  }
}

// One-at-a-time requests go through the single SyncRequestHub, while each api has its own ReqHub.
// That is why the order holds even between two apis.
TEST_F(HubsTest, OneAtATimeRequestsOfDifferentApisRunInOrderOfSending) {
  auto first = Utf8Api();
  auto second = Base64Api();
  // The delay keeps the first request in flight while the send counts are checked.
  server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::None, 100, 1});
  std::vector<int> order;
  first->Send<EchoResponse>(Sync(RequestBuilder::Create("/echo", "GET"))).Then([&](const EchoResponse&) {
    order.push_back(1);
  });
  second->Send<EchoResponse>(Sync(RequestBuilder::Create("/echo", "POST"))).Then([&](const EchoResponse&) {
    order.push_back(2);
  });
  EXPECT_EQ(first->sends.size(), 1u);
  EXPECT_EQ(second->sends.size(), 0u) << "the second waits for the first one's answer";
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(HubsTest, RetryAfterATimeOutResendsWithAFreshTimestampAndSignatureAndTheSameBody) {
  auto face = InstallFace();
  auto api = Utf8Api();
  {
    // The sequence fixes the order: the indicator is hidden before the question opens and shown
    // again only for the second attempt. Each attempt needs its own pair of calls.
    InSequence order;
    EXPECT_CALL(*face, ShowIndicator(true));
    EXPECT_CALL(*face, ShowIndicator(false));
    EXPECT_CALL(*face, OpenInterrupt(_)).WillOnce([](const RetryContext& context) {
      EXPECT_TRUE(context.bSync);
      EXPECT_FALSE(context.withExit);
      // The first field asks for a retry; the second is the fallback, which hands the failure to
      // the caller.
      return engine::Promise<RetryResult>::Resolved(RetryResult{true, false});
    });
    EXPECT_CALL(*face, ShowIndicator(true));
    EXPECT_CALL(*face, ShowIndicator(false));
  }
  // The delay must hit the first attempt only, or the resend would time out as well and ask again.
  server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::None, 400, 1});
  auto outcome = Track(api->Send<EchoResponse>(RequestBuilder::Create("/echo", "POST")
                                                   .SetBody({{"try", 1}})
                                                   .SetSync(true)
                                                   .SetInterrupt(true)
                                                   .SetIndicator(true)
                                                   .SetTimeOut(3)));
  ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
  EXPECT_EQ(outcome->answers, 1);
  EXPECT_EQ(outcome->action, RespAction::TRUE);
  EXPECT_EQ(outcome->status, 200) << "the server checked the new signature";
  ASSERT_EQ(api->sends.size(), 2u);
  EXPECT_NE(api->sends[0].url, api->sends[1].url) << "a new timestamp";
  // The first and last position being equal means the old timestamp was replaced, not joined by a
  // second one. The signature covers the query, so it has to change along with it.
  EXPECT_EQ(api->sends[1].url.find("timestamp="), api->sends[1].url.rfind("timestamp=")) << "only the new one";
  EXPECT_NE(api->sends[0].signature, api->sends[1].signature);
  // The last request received is the resend, so the body was kept from the first attempt.
  EXPECT_EQ(server_->Received().back().body, R"({"try":1})");
}

TEST_F(HubsTest, DeclinedRetriesCancelGiveTheFailureOrDropWithTheFailure) {
  auto face = InstallFace();
  auto api = Utf8Api();
  struct Case {
    RetryResult answer;
    bool cancelable;
    int action;
  };
  // With no retry, a fallback returns the original failure even if the request is cancelable.
  // Without a fallback, a cancelable request ends as CANCEL, and one that is not cancelable still
  // gets its TIME_OUT.
  const Case cases[] = {
      {{false, true}, true, RespAction::TIME_OUT},   // fallback wins over cancel
      {{false, false}, true, RespAction::CANCEL},
      {{false, false}, false, RespAction::TIME_OUT},  // dropped by the hub, still answered
  };
  for (const Case& c : cases) {
    EXPECT_CALL(*face, OpenInterrupt(_)).WillOnce(Return(engine::Promise<RetryResult>::Resolved(c.answer)));
    server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::None, 300, 1});
    auto outcome = Track(api->Send<EchoResponse>(
        Sync(RequestBuilder::Create("/echo", "GET").SetInterrupt(true).SetSyncCancelable(c.cancelable).SetTimeOut(3))));
    ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
    EXPECT_EQ(outcome->action, c.action);
    ::testing::Mock::VerifyAndClearExpectations(face.get());
  }
  // The hub went on: a later request runs normally.
  auto later = Track(api->Send<EchoResponse>(Sync(RequestBuilder::Create("/echo", "GET"))));
  // If a declined retry left its request as the running one, this request would wait behind it
  // forever and the pump would give up.
  ASSERT_TRUE(PumpUntil([&] { return later->answers > 0; }));
  EXPECT_EQ(later->action, RespAction::TRUE);
}

TEST_F(HubsTest, WithTheDefaultFaceAFailedInterruptingRequestIsAnsweredWithItsFailure) {
  auto api = Utf8Api();
  server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::Drop, 0, 1});
  // No mock face is installed here, so the default one answers the retry question. It must settle
  // it without a retry, or the caller would never hear back.
  auto outcome = Track(api->Send<EchoResponse>(Sync(RequestBuilder::Create("/echo", "GET").SetInterrupt(true))));
  ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
  EXPECT_EQ(outcome->action, RespAction::FALSE);
  // The hub still holds the context of the last request, but it is marked finished and so does not
  // block the next one.
  EXPECT_EQ(SyncRequestHub::Instance().CurrentContext()->bFinish(), true);
}

TEST_F(HubsTest, AFaceThatRejectsTheQuestionCountsAsADeclinedRetry) {
  auto face = InstallFace();
  auto api = Utf8Api();
  // A rejected promise carries no RetryResult to read. The hub has to treat it as a refusal, and
  // the caller gets the failure of the dropped request, not the dialog's error.
  EXPECT_CALL(*face, OpenInterrupt(_))
      .WillOnce(Return(engine::Promise<RetryResult>::Rejected(engine::Error{"dialog failed"})));
  server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::Drop, 0, 1});
  auto outcome = Track(api->Send<EchoResponse>(Sync(RequestBuilder::Create("/echo", "GET").SetInterrupt(true))));
  ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
  EXPECT_EQ(outcome->action, RespAction::FALSE);
}

TEST_F(HubsTest, AnApiGoneBeforeItsReplyStillAnswersItsCaller) {
  auto api = Utf8Api();
  auto outcome = Track(api->Send<EchoResponse>(RequestBuilder::Create("/echo", "GET")));
  // Releases the test's reference while the request is still in flight.
  api.reset();
  ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
  // The action comes from the transfer, which did complete. The status is filled in by the api's
  // reply step, so it keeps its default of 0.
  EXPECT_EQ(outcome->action, RespAction::TRUE);
  EXPECT_EQ(outcome->status, 0) << "no reply step ran: failure defaults";
}


TEST_F(HubsTest, AHubWhoseHostWentAwayFreesItsSlotsForTheNextHost) {
  auto api = Utf8Api();
  server_->SetFault("/api/echo", backend::Fault{backend::FaultMode::None, 2000, 8});
  // Eight requests take every slot, so a ninth would be queued unless the slots are given back.
  for (int i = 0; i < 8; ++i) api->Send(RequestBuilder::Create("/echo", "GET"));
  EXPECT_EQ(api->ReqHub()->InFlightCount(), 8u);
  // The frame that follows lets the destruction take effect, so the next Send has to find a new
  // host.
  engine::GameObject::Destroy(HttpBehaviour::Instance()->gameObject());
  engine_.RunFrame();
  auto outcome = Track(api->Send<EchoResponse>(RequestBuilder::Create("/echo", "GET")));
  // Eight sends from before and one now: had the lost requests kept their slots, the count would
  // still be 8.
  EXPECT_EQ(api->sends.size(), 9u) << "started at once on the new host";
  ASSERT_TRUE(PumpUntil([&] { return outcome->answers > 0; }));
  EXPECT_EQ(outcome->action, RespAction::TRUE);
}

}  // namespace
}  // namespace NetLayer::test
