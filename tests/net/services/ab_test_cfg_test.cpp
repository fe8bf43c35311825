// A row of the A/B table takes its second value only for a classified install that has one.
#include "net/services/ab_test_cfg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/config_mgr.h"
#include "tests/net/net_fixture.h"

namespace NetLayer::test {
namespace {

using ::testing::Return;

TEST(AbTestCfgTest, DataIsData1ForAClassifiedInstallThatHasOneElseData0) {
  const struct {
    int userFrom;
    const char* data1;
    const char* data;
  } cases[] = {{1, "paid", "paid"}, {0, "paid", "all"}, {-1, "paid", "all"}, {2, "", "all"}};
  for (const auto& c : cases) {
    auto face = std::make_shared<::testing::NiceMock<MockAppFace>>();
    ON_CALL(*face, GetUserFrom()).WillByDefault(Return(c.userFrom));
    AppFace::Self().AssembleAppFace(face);
    ConfigMgr configs([](const std::string&) { return std::optional<std::string>(); }, u"qkzmvwta");
    configs.InitCoinfig<AbTestCfg>(std::string(R"([{"key": 4, "data0": "all", "data1": ")") + c.data1 + R"("}])");
    const std::shared_ptr<AbTestCfg> row = configs.GetConfig<AbTestCfg>(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Data, c.data) << "user from " << c.userFrom << ", data1 \"" << c.data1 << '"';
  }
  AppFace::Self().AssembleAppFace(nullptr);
}

}  // namespace
}  // namespace NetLayer::test
