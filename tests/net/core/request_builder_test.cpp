#include "net/core/request_builder.h"

#include <gtest/gtest.h>

namespace NetLayer {
namespace {

TEST(RequestBuilderUrl, JoinsPairsInInsertionOrderAndReplacesInPlace) {
  RequestBuilder builder = RequestBuilder::Create("/x", "GET");
  EXPECT_EQ(builder.Url(), "/x") << "no pairs, no question mark";
  builder.SetQuery("b", "2").SetQuery("a", 1).SetQuery("b", "3").SetQuery("flag", true).SetQuery("ratio", 0.5);
  EXPECT_EQ(builder.Url(), "/x?b=3&a=1&flag=True&ratio=0.5");
}

TEST(RequestBuilderUrl, SendsTextAsWrittenAndEscapesOnlyWhatWouldChangeTheQuery) {
  struct Case {
    std::string value, sent;
  };
  const Case cases[] = {
      {"plain-Text_1.0~", "plain-Text_1.0~"},    // safe text is sent exactly as written
      {"638,1407,657", "638,1407,657"},          // lists keep their commas
      {"a:b/c?d@e!f$g'h(i)j*k;l", "a:b/c?d@e!f$g'h(i)j*k;l"},  // allowed in a query as they are
      {"x\ty\x7F", "x%09y%7F"},                 // control bytes
      {"<\"|\\>", "%3C%22%7C%5C%3E"},            // not allowed in a URL at all
      {"vC-w2aNVuQw", "vC-w2aNVuQw"},            // URL-safe Base64 stays as it is
      {"a&b=c", "a%26b%3Dc"},                    // would split the pair
      {"x#y", "x%23y"},                          // would cut the query off as a fragment
      {"a b+c", "a%20b%2Bc"},                    // would read as spaces
      {"50%", "50%25"},                          // an escape of its own reaches the peer unread
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},    // UTF-8 bytes one by one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RequestBuilder::Create("/p", "GET").SetQuery("k", c.value).Url(), "/p?k=" + c.sent) << c.value;
  }
  EXPECT_EQ(RequestBuilder::Create("/p", "GET").SetQuery("a key", "v").Url(), "/p?a%20key=v");
}

TEST(RequestBuilderCreateWebRequest, TakesPrefixFlagsAndItsOwnTimeOutOverTheApis) {
  RequestBuilder builder = RequestBuilder::Create("/path", "POST");
  builder.SetQuery("q", "1").SetRequestHeader("X-A", "1").SetRequestHeader("Content-Type", "text/plain");
  builder.SetBody(engine::Json("text")).SetBody(engine::Json()).SetIndicator(true).SetInterrupt(true);
  builder.SetAllowExit(true).SetSyncCancelable(true).SetSync(true);
  WebRequest::Ptr request = builder.CreateWebRequest("http://h/api", 7);
  EXPECT_EQ(request->url, "http://h/api/path?q=1");
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->BodyText(), "text") << "a null body is ignored";
  ASSERT_EQ(request->headers.size(), 2u);
  EXPECT_EQ(*request->headers.Find("Content-Type"), "text/plain");
  const FlowContext& flags = request->GetFlowContext();
  EXPECT_TRUE(flags.bIndicator && flags.bInterrupt && flags.allowExit && flags.bSyncCancelable);
  EXPECT_FALSE(flags.bSync) << "only the one-at-a-time hub sets bSync";

  struct Case {
    float builder, api, expected;
  };
  for (const Case& c : {Case{0, 60, 60}, Case{5, 60, 5}, Case{0, 0, 0}, Case{-1, 3, 3}}) {
    EXPECT_EQ(RequestBuilder::Create("/t", "GET").SetTimeOut(c.builder).CreateWebRequest("", c.api)->timeout, c.expected)
        << c.builder << " / " << c.api;
  }
}

}  // namespace
}  // namespace NetLayer
