#include "net/services/remote_data_web_api.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/net/net_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class RemoteDataTest : public NetTest {
 protected:
  std::shared_ptr<RemoteDataWebApi> Api(const std::string& secret = "rd-secret") {
    return std::make_shared<RemoteDataWebApi>(Row("", "rdkey001", secret), GameSettings{});
  }
};

TEST_F(RemoteDataTest, V4AsksForAnEncipheredDocumentSignedAndHandsBackItsText) {
  RemoteConfigText answer = Await(Api()->GetConfigV4("shop,levels"));
  ASSERT_TRUE(answer.ok) << "the backend checked the X-Auth-Token signature";
  ASSERT_TRUE(answer.text.has_value());
  EXPECT_EQ(*answer.text, R"({"configs":"shop,levels"})");
  const backend::ReceivedRequest seen = server_->Received().back();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_THAT(seen.target, StartsWith("/api/v4/configurations?config_names=shop,levels&app_key=test-key&device="));
  EXPECT_THAT(seen.target, HasSubstr("&timestamp="));
  EXPECT_FALSE(seen.signature.empty());
}

TEST_F(RemoteDataTest, V5HandsBackTheReplyBytesAsReceived) {
  RemoteConfigBytes answer = Await(Api()->GetConfigV5("shop"));
  ASSERT_TRUE(answer.ok);
  EXPECT_EQ(std::string(answer.data.begin(), answer.data.end()), R"({"configs":"shop"})");
  EXPECT_THAT(server_->Received().back().target, StartsWith("/api/v5/configurations?config_name=shop&app_key="));
}

TEST_F(RemoteDataTest, RepliesItCannotUseAnswerFalseWithoutText) {
  struct Case {
    const char* name;
    backend::FaultMode mode;
  };
  const Case cases[] = {
      {"status 500", backend::FaultMode::Error500},
      {"status 200 with a body that does not decipher", backend::FaultMode::Garbage},
      {"connection cut", backend::FaultMode::Drop},
  };
  for (const Case& c : cases) {
    server_->SetFault(RemoteDataWebApi::kPathV4, backend::Fault{c.mode, 0, 1});
    RemoteConfigText answer = Await(Api()->GetConfigV4("shop"));
    EXPECT_FALSE(answer.ok) << c.name;
    EXPECT_FALSE(answer.text.has_value()) << c.name;
  }
  RemoteConfigText refused = Await(Api("wrong-secret")->GetConfigV4("shop"));
  EXPECT_FALSE(refused.ok) << "a 401 for a bad signature";
  EXPECT_EQ(server_->Received().back().status, 401);

  server_->SetFault(RemoteDataWebApi::kPathV5, backend::Fault{backend::FaultMode::Error500, 0, 1});
  RemoteConfigBytes failed = Await(Api()->GetConfigV5("shop"));
  EXPECT_FALSE(failed.ok);
  EXPECT_THAT(std::string(failed.data.begin(), failed.data.end()), HasSubstr("injected failure"))
      << "the raw bytes come back also on failure";
}

TEST_F(RemoteDataTest, TestModePointsTheSharedRowAtTheSettingsPrefix) {
  auto row = Row("", "rdkey001", "rd-secret");
  GameSettings settings;
  settings.EnableTestMode = true;
  settings.RemoteData = origin_;
  row->SetPrefix("http://127.0.0.1:1");
  auto api = std::make_shared<RemoteDataWebApi>(row, settings);
  EXPECT_EQ(row->prefix, origin_);
  EXPECT_TRUE(Await(api->GetConfigV4("shop")).ok);
}

}  // namespace
}  // namespace NetLayer::test
