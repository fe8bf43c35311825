// The template's wire protocol against the backend stand-in, which checks every signature over the
// raw query and deciphers every body with its own code.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "net/core/device_info.h"
#include "net/core/http_utils.h"
#include "tests/net/net_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class WebApiWireTest : public NetTest {
 protected:
  EchoResponse SendAndWait(EchoWebApi& api, RequestBuilder builder) {
    engine::Promise<EchoResponse> reply = api.Send<EchoResponse>(std::move(builder));
    EXPECT_TRUE(PumpUntil([&] { return !reply.IsPending(); }));
    EchoResponse out;
    reply.Then([&](const EchoResponse& r) { out = r; });
    return out;
  }
};

TEST_F(WebApiWireTest, SignedGetAndPostWithAndWithoutTheirOwnQueryPassTheServersCheck) {
  auto api = Utf8Api();
  struct Case {
    const char* name;
    RequestBuilder builder;
    std::string plainBody;
  };
  const Case cases[] = {
      {"GET with a query",
       RequestBuilder::Create("/echo", "GET").SetQuery("level", 12).SetQuery("name", "a b&c").SetQuery("sid", "638,1407")
           .SetQuery("city", "S\xC3\xA3o Paulo"),
       ""},
      {"GET, base query only", RequestBuilder::Create("/echo", "GET"), ""},
      {"POST with a query", RequestBuilder::Create("/echo", "POST").SetQuery("v", 2).SetBody({{"coins", 5}}),
       R"({"coins":5})"},
      {"POST with an empty body", RequestBuilder::Create("/echo", "POST"), ""},
  };
  for (const Case& c : cases) {
    EchoResponse reply = SendAndWait(*api, c.builder);
    EXPECT_EQ(reply.status, 200) << c.name << ": " << reply.text;
    const backend::ReceivedRequest seen = server_->Received().back();
    EXPECT_EQ(seen.body, c.plainBody) << c.name << ": the server deciphered the raw DES body";
    // The query the server saw, in order: the call's keys, api_key, device, then timestamp.
    const std::string query = seen.target.substr(seen.target.find('?') + 1);
    const std::string own = c.builder.Url().find('?') == std::string::npos
                                ? std::string()
                                : c.builder.Url().substr(c.builder.Url().find('?') + 1) + "&";
    EXPECT_THAT(query, StartsWith(own + "api_key=test-key&device=")) << c.name;
    EXPECT_THAT(query, HasSubstr("&timestamp=")) << c.name;
    EXPECT_EQ(seen.signature, api->sends.back().signature) << c.name;
  }
  EXPECT_THAT(server_->Received()[0].target, StartsWith("/api/echo?level=12&name=a%20b%26c&sid=638,1407&city=S%C3%A3o%20Paulo&"))
      << "only what would change the query is escaped";
}

TEST_F(WebApiWireTest, BothDesKeyFormsEncipherBodiesTheServerReads) {
  auto base64 = Base64Api();
  EchoResponse reply = SendAndWait(*base64, RequestBuilder::Create("/echo", "POST").SetBody({{"k", "v"}}));
  EXPECT_EQ(reply.status, 200) << reply.text;
  EXPECT_EQ(reply.text, R"({"code":0,"msg":"ok","data":{"k":"v"}})");
  EXPECT_EQ(base64->DesKey(), engine::ToBytes("netkey02"));

  // The same row read with the UTF-8 form gives another key, and the server cannot read the body.
  auto wrongForm = std::make_shared<EchoWebApi>(Row("/b64", "bmV0a2V5MDI", "b64-secret"), false);
  reply = SendAndWait(*wrongForm, RequestBuilder::Create("/echo", "POST").SetBody({{"k", "v"}}));
  EXPECT_EQ(reply.status, 400);
  EXPECT_THAT(reply.text, HasSubstr("malformed body"));
}

TEST_F(WebApiWireTest, AWrongSecretIsRefusedAndArrivesAsACompletedReply) {
  auto api = std::make_shared<EchoWebApi>(Row("/api", "netkey01", "not-the-secret"), false);
  EchoResponse reply = SendAndWait(*api, RequestBuilder::Create("/echo", "GET"));
  EXPECT_EQ(reply.status, 401);
  EXPECT_EQ(reply.srcResponse.action, RespAction::TRUE);
}

TEST_F(WebApiWireTest, TimestampJoinsTheQueryAndHeadersReplaceDefaults) {
  auto api = Utf8Api();
  SendAndWait(*api, RequestBuilder::Create("/echo", "GET").SetRequestHeader("Content-Type", "text/plain"));
  const std::string& url = api->sends.back().url;
  EXPECT_THAT(url, StartsWith(origin_ + "/api/echo?api_key=test-key&device="));
  EXPECT_THAT(url, HasSubstr("&timestamp=" + std::to_string(kGameClockStart / 1000)));
  const WebRequest::Ptr built = RequestBuilder::Create("/x", "GET").CreateWebRequest(origin_, 0);
  api->AssembleKilnWebRequest(built, false);
  api->OnRequestSend(built, 42);
  EXPECT_EQ(built->request->Url(), origin_ + "/x?timestamp=42") << "no query yet: a question mark";
  EXPECT_EQ(*built->request->GetRequestHeader("Accept"), "application/json");

  const WebRequest::Ptr typed =
      RequestBuilder::Create("/x", "GET").SetRequestHeader("Content-Type", "text/plain").CreateWebRequest(origin_, 0);
  api->AssembleKilnWebRequest(typed, false);
  EXPECT_EQ(*typed->request->GetRequestHeader("Content-Type"), "text/plain");
}

TEST_F(WebApiWireTest, DeviceQueryDeciphersToTheDeviceRecordSharedByEveryApi) {
  auto first = Utf8Api();
  auto second = Base64Api();
  const std::string record = first->DeviceInfo();
  const engine::NetworkReachability reachability = engine::Application::internetReachability();
  engine::Application::SetInternetReachability(reachability == engine::NetworkReachability::ViaLocalAreaNetwork
                                                    ? engine::NetworkReachability::ViaCarrierDataNetwork
                                                    : engine::NetworkReachability::ViaLocalAreaNetwork);
  PlatformDeviceFacts facts;
  EXPECT_NE(BuildDeviceInfo(facts), record) << "the network type changed";
  EXPECT_EQ(second->DeviceInfo(), record) << "built once per run, whichever API reads it";
  engine::Application::SetInternetReachability(reachability);
  const std::string device = first->DeviceInfo4Encrypt();
  engine::Result<engine::Bytes> cipher = HttpUtils::UrlBase64Decoding(device);
  ASSERT_TRUE(cipher.Ok());
  EXPECT_EQ(*HttpUtils::DecryptString(*cipher, engine::ToBytes("netkey01")), first->DeviceInfo());
}

TEST_F(WebApiWireTest, ConditionsTravelEncipheredAfterTheBaseQuery) {
  auto api = Utf8Api();
  RequestBuilder builder = RequestBuilder::Create("/echo", "GET").SetConditions({{"id", 3}});
  api->PrepareBuilder(builder);
  const std::string* conditions = builder.Query().Find("conditions");
  ASSERT_NE(conditions, nullptr);
  EXPECT_EQ(*HttpUtils::DecryptString(*HttpUtils::UrlBase64Decoding(*conditions), engine::ToBytes("netkey01")),
            R"({"id":3})");
  EXPECT_EQ(std::prev(builder.Query().end())->first, "conditions");
}

}  // namespace
}  // namespace NetLayer::test
