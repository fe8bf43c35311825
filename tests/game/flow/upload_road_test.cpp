// Records handed to either installed face reach the backend's analytics store as operation records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/utils.h"
#include "net/services/osprey_uploader.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/net/net_fixture.h"

namespace {

/// A text member of a record; "<none>" when it is absent or not a text.
std::string Field(const engine::Json& record, const char* name) {
  return record.contains(name) && record[name].is_string() ? record[name].get<std::string>() : "<none>";
}

class UploadRoadTest : public NetLayer::test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    AppStores::Use(engine::Stores::Open(folder_.Path()));
    AppFaceMgr::Install();
  }
  void TearDown() override {
    // The installed face goes first, then the network fixture, and the store last, so the store is
    // still in use while the base class tears down.
    Common::AppFace::Self().AssembleAppFace(nullptr);
    NetTest::TearDown();
    AppStores::Use(nullptr);
  }

  /// The operation records the backend stored, oldest first.
  std::vector<engine::Json> StoredOperations() {
    std::vector<engine::Json> records;
    engine::Result<std::vector<std::string>> texts = server_->StoredAnalytics();
    // A failed read counts as no records yet. The polling in the test then simply tries again on a
    // later pump instead of failing at once.
    if (!texts) return records;
    for (const std::string& text : *texts) {
      engine::Json record = engine::ParseJson(text).Value();
      if (Field(record, "op").starts_with("road_")) records.push_back(record);
    }
    return records;
  }

  engine::test::TempFolder folder_;
};

TEST_F(UploadRoadTest, BothFacesAndTheGameRoutineFillTheOperationRecordTheSameWay) {
  NetLayer::OspreyUploader* uploader =
      NetLayer::OspreyUploader::Get(std::make_shared<NetLayer::OspreyWebApi>(Row("/osprey", "ospkey01", "osp-secret"),
                                                                             GameSettings{}));
  ASSERT_NE(uploader, nullptr);
  // The three uploads carry different texts, so a record that took a value from another call would
  // show. Their order here gives the indexes 0, 1 and 2 used below.
  Utils::Upload("road_game", "entrance", "tab", "remark", "object");
  Common::AppFace::Instance().Upload("road_framework", "e1", "t1", "m1", "o1");
  NetLayer::AppFace::Instance().Upload("road_net", "e2", "t2", "m2", "o2");
  ASSERT_TRUE(PumpUntil([&] { return StoredOperations().size() == 3; })) << "records never reached the backend";

  const std::vector<engine::Json> records = StoredOperations();
  EXPECT_EQ(Field(records[0], "op"), "road_game");
  EXPECT_EQ(Field(records[0], "et"), "entrance");
  EXPECT_EQ(Field(records[0], "tb"), "tab");
  EXPECT_EQ(Field(records[0], "mk"), "remark");
  EXPECT_EQ(Field(records[0], "oj"), "object");
  EXPECT_EQ(Field(records[0], "sr"), "1");
  EXPECT_EQ(Field(records[0], "ac"), "");
  EXPECT_EQ(Field(records[0], "ob"), "");
  EXPECT_EQ(Field(records[1], "et"), "e1");
  EXPECT_EQ(Field(records[2], "oj"), "o2");
}

}  // namespace
