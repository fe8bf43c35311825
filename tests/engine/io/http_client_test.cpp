/*
 * Runs HttpClient against a loopback test server, with the test itself in the place of the frame
 * loop. A test builds a WebRequest, hands it to Send, calls Step until the request is done, and
 * then reads the outcome from that same request object. Outcomes fall into three kinds: a plain
 * reply, a reply with an HTTP error code, and a network error that carries its own error text.
 * Callbacks are delivered from Step, so the tests count them only after stepping.
 */
#include "engine/io/http_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "temp_folder.h"
#include "test_http_server.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Steps the client as a frame loop would until the request is done or the wall-clock limit passes.
bool StepUntilDone(HttpClient& client, const WebRequest& request, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = Clock::now() + limit;
  while (!request.IsDone() && Clock::now() < deadline) {
    client.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Runs even if the request was already done on entry. A callback still owed, as after Abort, is
  // then delivered before the caller counts callbacks.
  client.Step();
  return request.IsDone();
}

// A loopback port with nobody listening on it.
int ClosedPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero from the empty initialiser, so the system picks a free one and
  // getsockname reads back which. The socket never listens, and closing it leaves the port with
  // nobody to answer.
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The request is shared because the test goes on reading it after handing it to Send.
  std::shared_ptr<WebRequest> Get(const std::string& path) { return std::make_shared<WebRequest>(server_.Url(path)); }

  test::TestHttpServer server_;
  // Declared after server_, so it is destroyed first: a request still running ends while the
  // server is there.
  HttpClient client_;
};

TEST_F(HttpClientTest, StatusCodesAndTheHttpErrorFlag) {
  // Both sides of the error boundary: 301 must give no HTTP error and an empty Error(), while 404
  // must set the flag and a text. Neither is a network error, since a reply did arrive.
  for (int code : {200, 201, 204, 301, 404, 500, 503}) {
    auto request = Get("/status/" + std::to_string(code));
    int callbacks = 0;
    ASSERT_TRUE(client_.Send(request, [&](WebRequest& done) {
      ++callbacks;
      EXPECT_EQ(&done, request.get());
    }));
    ASSERT_TRUE(StepUntilDone(client_, *request)) << code;
    EXPECT_EQ(request->ResponseCode(), code);
    EXPECT_FALSE(request->IsNetworkError()) << code;
    EXPECT_EQ(request->IsHttpError(), code >= 400);
    EXPECT_EQ(request->Error().empty(), code < 400) << request->Error();
    // A 204 reply has no body by definition, so there is no text to compare.
    if (code != 204) {
      EXPECT_EQ(request->Text(), "code " + std::to_string(code));
    }
    EXPECT_EQ(callbacks, 1);
  }
  // Finished requests must leave the client, or a long session would keep stepping them.
  EXPECT_EQ(client_.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, MethodBodyAndHeadersThatReplace) {
  auto request = Get("/echo");
  request->SetMethod("PUT");
  // The zero byte in the middle shows that the body goes by its length and does not end like a C
  // string.
  request->SetUploadData(Bytes{'a', 0, 'b', 0xff});
  request->SetRequestHeader("X-Test", "first");
  // Header names match without case, so this replaces the first value; the echo must show "second"
  // alone.
  request->SetRequestHeader("x-test", "second");
  request->SetRequestHeader("X-Test-Injected", "a\r\nX-Evil: 1");
  ASSERT_EQ(request->RequestHeaders().size(), 2u);
  client_.Send(request);
  ASSERT_TRUE(StepUntilDone(client_, *request));
  EXPECT_EQ(*request->GetResponseHeader("X-Method"), "PUT");
  EXPECT_EQ(*request->GetResponseHeader("X-Got-X-Test"), "second");
  EXPECT_EQ(*request->GetResponseHeader("X-Got-Content-Type"), "application/octet-stream");
  // With an Expect header the body would be held back until the server answers, which costs time
  // on each upload.
  EXPECT_EQ(*request->GetResponseHeader("X-Got-Expect"), "(none)");
  EXPECT_EQ(request->Data(), (Bytes{'a', 0, 'b', 0xff}));

  auto post = Get("/echo");
  post->SetMethod("POST");
  post->SetUploadData(ToBytes(std::string(100000, 'j')));
  // A content type set by the caller wins over the application/octet-stream seen above.
  post->SetRequestHeader("Content-Type", "application/json");
  client_.Send(post);
  ASSERT_TRUE(StepUntilDone(client_, *post));
  EXPECT_EQ(*post->GetResponseHeader("X-Got-Content-Type"), "application/json");
  EXPECT_EQ(post->Text().size(), 100000u) << "large bodies go without waiting for 100 Continue";
}

TEST_F(HttpClientTest, ResponseHeadersByNameWithoutCase) {
  auto request = Get("/headers");
  client_.Send(request);
  ASSERT_TRUE(StepUntilDone(client_, *request));
  // A missing header comes back as a null pointer, so this is asserted before the value is
  // dereferenced.
  ASSERT_NE(request->GetResponseHeader("x-one"), nullptr);
  EXPECT_EQ(*request->GetResponseHeader("x-one"), "1");
  EXPECT_EQ(*request->GetResponseHeader("X-MANY"), "second");
  EXPECT_EQ(request->GetResponseHeader("X-None"), nullptr);
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
  auto request = Get("/redirect");
  client_.Send(request);
  ASSERT_TRUE(StepUntilDone(client_, *request));
  EXPECT_EQ(request->ResponseCode(), 201);
  EXPECT_EQ(request->Text(), "code 201");
  EXPECT_EQ(request->GetResponseHeader("Location"), nullptr) << "headers are the final reply's";
}

TEST_F(HttpClientTest, TimeOutEndsASlowReplyAndNoLimitWaitsForIt) {
  auto limited = Get("/slow");
  limited->SetTimeout(1);
  auto unlimited = Get("/slow");
  client_.Send(limited);
  // Sent before any stepping, so that the same Step calls carry both requests.
  client_.Send(unlimited);
  ASSERT_TRUE(StepUntilDone(client_, *limited));
  EXPECT_TRUE(limited->IsNetworkError());
  EXPECT_EQ(limited->Error(), "Request timeout");
  // Zero means that no HTTP status was received.
  EXPECT_EQ(limited->ResponseCode(), 0);
  EXPECT_FALSE(unlimited->IsDone()) << "both run at once";
  ASSERT_TRUE(StepUntilDone(client_, *unlimited));
  EXPECT_EQ(unlimited->ResponseCode(), 200);
  EXPECT_EQ(unlimited->Text(), "slow");
}

TEST_F(HttpClientTest, RepliesPastTheBodyOrHeaderLimitEndAsNetworkErrors) {
  // The limit is inclusive: 100000 bytes pass and 100001 are refused. A chunked reply does not
  // state its length up front, so its bytes must be counted as they arrive. Headers have their own
  // limit of 65536 bytes, which /headers/800 passes although the body limit is higher.
  constexpr size_t kLimit = 100000;
  const struct {
    std::string path;
    bool refused;
    std::string error;
  } cases[] = {
      {"/sized/100000", false, ""},
      {"/sized/100001", true, "Reply body over 100000 bytes"},
      {"/chunked/100000", false, ""},
      {"/chunked/5000000", true, "Reply body over 100000 bytes"},
      {"/headers/500", false, ""},
      {"/headers/800", true, "Reply headers over 65536 bytes"},
  };
  for (const auto& c : cases) {
    auto request = Get(c.path);
    request->SetMaxReplyBytes(kLimit);
    ASSERT_TRUE(client_.Send(request));
    ASSERT_TRUE(StepUntilDone(client_, *request)) << c.path;
    EXPECT_EQ(request->IsNetworkError(), c.refused) << c.path;
    EXPECT_EQ(request->Error(), c.error) << c.path;
    EXPECT_LE(request->Data().size(), kLimit) << c.path << ": a refused body is not kept past the limit";
  }
  // No SetMaxReplyBytes here, so the default limit has to do the refusing.
  auto plain = Get("/chunked/5000000");
  EXPECT_EQ(plain->MaxReplyBytes(), kDefaultMaxReplyBytes);
  ASSERT_TRUE(client_.Send(plain));
  ASSERT_TRUE(StepUntilDone(client_, *plain));
  EXPECT_TRUE(plain->IsNetworkError()) << "5 MB is past the default limit";
}

TEST_F(HttpClientTest, AbortEndsAtOnceAndCallsBackOnceFromTheNextStep) {
  auto request = Get("/slow");
  int callbacks = 0;
  client_.Send(request, [&](WebRequest&) { ++callbacks; });
  // Gets the request under way, so that Abort meets a running transfer and not one still waiting
  // to start.
  for (int i = 0; i < 20; ++i) client_.Step();
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_EQ(request->Error(), "Request aborted");
  // Abort changes the request's state at once but leaves the callback to the next Step, so code
  // calling Abort is not re-entered by its own callback.
  EXPECT_EQ(callbacks, 0);
  client_.Step();
  EXPECT_EQ(callbacks, 1);
  // Aborting a finished request must not earn it a second callback.
  request->Abort();
  // Gives the slow reply time to come in, so the checks below would notice if it were taken.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  client_.Step();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(request->ResponseCode(), 0) << "the late reply is not taken";
  EXPECT_FALSE(client_.Send(request)) << "a request is sent once";
}

TEST_F(HttpClientTest, RefusedAndMalformedUrlsAreNetworkErrors) {
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
      "http://",
      "not a url",
      "ftp://127.0.0.1/file",
      "gopher://127.0.0.1/",
  };
  for (const std::string& url : urls) {
    auto request = std::make_shared<WebRequest>(url);
    // The result of Send is not looked at: whatever it returns, the failure must show on the
    // request itself.
    client_.Send(request);
    ASSERT_TRUE(StepUntilDone(client_, *request)) << url;
    EXPECT_TRUE(request->IsNetworkError()) << url;
    EXPECT_FALSE(request->IsHttpError()) << url;
    EXPECT_EQ(request->ResponseCode(), 0) << url;
    EXPECT_FALSE(request->Error().empty()) << url;
  }
}

TEST_F(HttpClientTest, FileUrlsReadLocalFiles) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "level list.json";
  std::ofstream(file, std::ios::binary) << "[1,2,3]";
  // A URL cannot hold a bare space, so the one in the file name is written as %20 and the client
  // has to decode it before opening the file.
  auto request = std::make_shared<WebRequest>("file://" + std::string(file).replace(std::string(file).find(' '), 1, "%20"));
  client_.Send(request);
  ASSERT_TRUE(StepUntilDone(client_, *request));
  EXPECT_FALSE(request->IsNetworkError()) << request->Error();
  // A local file has no HTTP status; a successful read reports 200 so that callers can treat both
  // alike. A missing file gives a network error with code 0, not a 404.
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "[1,2,3]");

  auto missing = std::make_shared<WebRequest>("file://" + (folder.Path() / "missing.json").string());
  client_.Send(missing);
  ASSERT_TRUE(StepUntilDone(client_, *missing));
  EXPECT_TRUE(missing->IsNetworkError());
  EXPECT_EQ(missing->ResponseCode(), 0);
}

TEST_F(HttpClientTest, TheUrlChangesUntilTheRequestIsSent) {
  auto request = std::make_shared<WebRequest>("http://127.0.0.1:1/unused");
  request->SetUrl(server_.Url("/status/202"));
  // Send fixes the address and the headers. The two setters below are ignored without an error,
  // and the reply is still 202.
  client_.Send(request);
  request->SetUrl(server_.Url("/status/500"));
  request->SetRequestHeader("X-Late", "1");
  EXPECT_EQ(request->Url(), server_.Url("/status/202"));
  EXPECT_EQ(request->GetRequestHeader("X-Late"), nullptr);
  ASSERT_TRUE(StepUntilDone(client_, *request));
  EXPECT_EQ(request->ResponseCode(), 202);
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
  auto first = Get("/status/200");
  auto second = Get("/status/201");
  // The callback runs inside Step, so Send must cope with a request being added while the client
  // is working through its own.
  client_.Send(first, [&](WebRequest&) { client_.Send(second); });
  ASSERT_TRUE(StepUntilDone(client_, *first));
  ASSERT_TRUE(StepUntilDone(client_, *second));
  EXPECT_EQ(second->ResponseCode(), 201);
}

// Uses no fixture because the client has to die in the middle of the test, before the request is
// checked.
TEST(HttpClient, DestroyingTheClientAbortsWhatRuns) {
  test::TestHttpServer server;
  auto request = std::make_shared<WebRequest>(server.Url("/slow"));
  bool called = false;
  {
    HttpClient client;
    client.Send(request, [&](WebRequest&) { called = true; });
    client.Step();
  }
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "Request aborted");
  // The destructor marks the request done but does not call back, since what the callback captured
  // may be gone by then.
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
