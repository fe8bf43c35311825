#include "net/services/osprey_uploader.h"

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "net/core/net_layer_prefs.h"
#include "tests/net/net_fixture.h"
#include "tests/engine/io/temp_folder.h"

namespace NetLayer::test {
namespace {

constexpr const char* kDesKey = "ospkey01";
constexpr const char* kSecret = "osp-secret";

class OspreyUploaderTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    AppStores::Use(engine::Stores::Open(folder_.Path()));
  }
  void TearDown() override {
    NetTest::TearDown();
    AppStores::Use(nullptr);
  }

  std::shared_ptr<OspreyWebApi> Api(const std::string& desKey = kDesKey, const std::string& secret = kSecret) {
    return std::make_shared<OspreyWebApi>(Row("/osprey", desKey, secret), GameSettings{});
  }

  /// The records the backend stored, oldest first.
  std::vector<engine::Json> Stored() {
    engine::Result<std::vector<std::string>> texts = server_->StoredAnalytics();
    EXPECT_TRUE(texts.Ok()) << texts.ErrorText();
    std::vector<engine::Json> records;
    if (!texts) return records;
    for (const std::string& text : *texts) records.push_back(engine::ParseJson(text).Value());
    return records;
  }
  /// The batches the backend received, each as its deciphered JSON array.
  std::vector<engine::Json> Batches() {
    std::vector<engine::Json> batches;
    for (const backend::ReceivedRequest& seen : server_->Received()) {
      if (seen.target.starts_with("/osprey/")) batches.push_back(engine::ParseJson(seen.body).Value());
    }
    return batches;
  }
  bool Await(engine::Promise<bool> promise) {
    bool answer = false;
    bool answered = false;
    promise.Then([&](bool sent) {
      answer = sent;
      answered = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return answered; }));
    return answer;
  }
  static void QueueOperation(OspreyUploader& uploader, const std::string& op) {
    uploader.Upload103(op, "", "", "", "1", "", "", "");
  }
  static std::string Op(const engine::Json& record) { return record.value("op", std::string("<none>")); }

  engine::test::TempFolder folder_;
};

TEST_F(OspreyUploaderTest, ManyRecordsGoOutInBatchesOfFiftyOneAfterAnotherInQueueOrder) {
  OspreyUploader* uploader = OspreyUploader::Get(Api());
  ASSERT_NE(uploader, nullptr);
  for (int i = 0; i < 120; ++i) QueueOperation(*uploader, "op" + std::to_string(i));
  ASSERT_TRUE(PumpUntil([&] { return uploader->QueuedCount() == 0 && !uploader->Busying(); }));

  std::vector<engine::Json> batches = Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].size(), 50u);
  EXPECT_EQ(batches[1].size(), 50u);
  EXPECT_EQ(batches[2].size(), 21u) << "the 20 left and the start-up heartbeat";
  std::vector<engine::Json> stored = Stored();
  ASSERT_EQ(stored.size(), 121u);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(Op(stored[static_cast<size_t>(i)]), "op" + std::to_string(i));
  EXPECT_EQ(stored[120]["pn"], 1);
}

TEST_F(OspreyUploaderTest, AFailedBatchStaysQueuedAndIsTriedAgainOldestFirst) {
  server_->SetFault("/osprey/e", backend::Fault{backend::FaultMode::Error500, 0, 1});
  OspreyUploader* uploader = OspreyUploader::Get(Api());
  for (int i = 0; i < 55; ++i) QueueOperation(*uploader, "op" + std::to_string(i));
  ASSERT_TRUE(PumpUntil([&] { return server_->ReceivedCount() == 1 && !uploader->Busying(); }));
  EXPECT_EQ(uploader->QueuedCount(), 56);
  // Without a new record the queue goes out again after the retry pause.
  ASSERT_TRUE(PumpUntil([&] { return uploader->QueuedCount() == 0 && !uploader->Busying(); }));

  QueueOperation(*uploader, "late");
  ASSERT_TRUE(PumpUntil([&] { return uploader->QueuedCount() == 0 && !uploader->Busying(); }));
  std::vector<engine::Json> stored = Stored();
  ASSERT_EQ(stored.size(), 57u);
  EXPECT_EQ(Op(stored[0]), "op0");
  EXPECT_EQ(Op(stored[49]), "op49");
  EXPECT_EQ(Op(stored[56]), "late");
}

TEST_F(OspreyUploaderTest, ABackendThatNeverAnswersTimesOutAndTheBatchIsTriedAgainWithoutANewRecord) {
  // The first batch is taken and held for a minute of real time; the game's clock runs far ahead.
  server_->SetFault("/osprey/e", backend::Fault{backend::FaultMode::None, 60000, 1});
  OspreyUploader* uploader = OspreyUploader::Get(Api());
  QueueOperation(*uploader, "held");
  ASSERT_TRUE(PumpUntil([&] { return uploader->QueuedCount() == 0 && !uploader->Busying(); }, 30));
  std::vector<engine::Json> stored = Stored();
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(Op(stored[0]), "held");
}

TEST_F(OspreyUploaderTest, RecordsCarryAllFortyKeysWithNullAndPlainTextsAsTheirKindSays) {
  engine_.RunFrames(150);  // 2.5 s of real time before the uploader starts
  OspreyUploader* uploader = OspreyUploader::Get(Api(""));
  uploader->Upload103("", "", "", "100", "1", "tab", "", "");
  ASSERT_TRUE(PumpUntil([&] { return Stored().size() == 2; }));
  uploader->OnAbTestReturn("638_1,772_2");
  uploader->OnAppsFlyerReturn("af-id", "", "agency", "", "ref");
  uploader->Upload103("level_win", "", "", "", "1", "", "", "");
  ASSERT_TRUE(PumpUntil([&] { return Stored().size() == 5; }));
  std::vector<engine::Json> stored = Stored();

  const std::vector<std::string> keys = {"pn", "ct", "pi", "ui", "ai", "at", "os", "rm", "md", "mp",
                                         "sm", "la", "vc", "vn", "uo", "ch", "af", "aa", "ga", "re",
                                         "se", "ni", "te", "ap", "ad", "ac", "sr", "sa", "pt", "op",
                                         "oj", "et", "tb", "mk", "ob", "od", "mk1", "mk2", "zo", "to"};
  std::vector<std::string> written;
  for (const auto& [key, value] : stored[0].items()) written.push_back(key);
  EXPECT_EQ(written, keys) << "every key, in order";

  const engine::Json& game = stored[0];
  EXPECT_EQ(game["pn"], 9);
  EXPECT_EQ(game["op"], "null") << "an empty operation code";
  EXPECT_EQ(game["oj"], "") << "an empty statistics object stays plain";
  EXPECT_EQ(game["at"], "null") << "no A/B summary yet";
  EXPECT_EQ(game["et"], "100");
  EXPECT_TRUE(game["af"].is_null()) << "a text the kind does not set";
  EXPECT_EQ(game["sa"], 0);
  EXPECT_EQ(game["ch"], 1);
  EXPECT_TRUE(std::regex_match(game["ct"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

  const engine::Json& firstBeat = stored[1];
  EXPECT_EQ(firstBeat["pn"], 1);
  EXPECT_EQ(firstBeat["uo"], 1);
  EXPECT_EQ(firstBeat["te"], "2") << "whole seconds since start-up";
  EXPECT_EQ(firstBeat["ni"], R"({"afid":"null"})");
  EXPECT_EQ(firstBeat["at"], "null");

  const engine::Json& abBeat = stored[2];
  EXPECT_EQ(abBeat["uo"], 0);
  EXPECT_EQ(abBeat["at"], "638_1,772_2");
  const engine::Json& attribution = stored[3];
  EXPECT_EQ(attribution["pn"], 2);
  EXPECT_EQ(attribution["af"], "null");
  EXPECT_EQ(attribution["aa"], "agency");
  EXPECT_TRUE(attribution["at"].is_null()) << "kind 2 carries no A/B summary";
  EXPECT_EQ(stored[4]["at"], "638_1,772_2");

  uploader->Upload28("", "to-text");
  uploader->Upload59("", "", "", "", "", "", "", "", "od-text", "", "");
  ASSERT_TRUE(PumpUntil([&] { return Stored().size() == 7; }));
  stored = Stored();
  EXPECT_EQ(stored[5]["ch"], 0) << "kind 8 alone has ch 0";
  EXPECT_EQ(stored[5]["at"], "null");
  EXPECT_EQ(stored[5]["to"], "to-text");
  EXPECT_TRUE(stored[5]["zo"].get<std::string>().starts_with("GMT"));
  EXPECT_EQ(stored[6]["et"], "null");
  EXPECT_EQ(stored[6]["oj"], "");
  EXPECT_EQ(stored[6]["od"], "od-text");
  EXPECT_EQ(stored[6]["at"], "638_1,772_2");
}

TEST_F(OspreyUploaderTest, HeartbeatsFollowEverySixHundredSecondsOfRealTime) {
  OspreyUploader* uploader = OspreyUploader::Get(Api());
  // The first batch's answer must be in before the clock jumps, or its 30 s time-out fires first.
  ASSERT_TRUE(PumpUntil([&] { return Stored().size() == 1 && !uploader->Busying(); }));
  engine_.RunFrames(600 * 60 + 2);
  ASSERT_TRUE(PumpUntil([&] { return Stored().size() == 2 && !uploader->Busying(); }));
  const engine::Json second = Stored()[1];
  EXPECT_EQ(second["uo"], 0);
  EXPECT_EQ(second["te"], "600");
}

TEST_F(OspreyUploaderTest, TestModeTakesTheSettingsBackendIntoTheSharedRow) {
  auto row = Row("/nowhere", "wrongkey", "wrong");
  GameSettings settings;
  settings.EnableTestMode = true;
  settings.Osprey = OspreyConfig{origin_ + "/osprey", "test-key", kSecret, kDesKey};
  auto api = std::make_shared<OspreyWebApi>(row, settings);
  EXPECT_EQ(row->desKey, kDesKey) << "the row itself changed";
  OspreyData record;
  record.pn = 9;
  EXPECT_TRUE(Await(api->Upload({record})));
}

TEST_F(OspreyUploaderTest, UploadAnswersTrueOnlyForAStoredBatch) {
  OspreyData record;
  record.pn = 9;
  record.op = "x";
  struct Case {
    const char* name;
    std::string desKey;
    std::string secret;
    backend::FaultMode fault;
    const char* target;
    bool sent;
  };
  const Case cases[] = {
      {"DES key: URL-safe DES text to /e", kDesKey, kSecret, backend::FaultMode::None, "/osprey/e/", true},
      {"no DES key: plain JSON to /s", "", kSecret, backend::FaultMode::None, "/osprey/s/", true},
      {"wrong secret", kDesKey, "other", backend::FaultMode::None, "/osprey/e/", false},
      {"status 500", kDesKey, kSecret, backend::FaultMode::Error500, "/osprey/e/", false},
      {"not JSON under status 200", kDesKey, kSecret, backend::FaultMode::Garbage, "/osprey/e/", false},
      {"connection cut", "", kSecret, backend::FaultMode::Drop, "/osprey/s/", false},
  };
  size_t storedBefore = 0;
  for (const Case& c : cases) {
    server_->SetFault("", backend::Fault{c.fault, 0, c.fault == backend::FaultMode::None ? 0 : 1});
    EXPECT_EQ(Await(Api(c.desKey, c.secret)->Upload({record})), c.sent) << c.name;
    const backend::ReceivedRequest seen = server_->Received().back();
    EXPECT_TRUE(seen.target.starts_with(c.target)) << c.name << ": " << seen.target;
    EXPECT_TRUE(std::regex_match(seen.target, std::regex(R"(/osprey/[es]/test-key/[^/]+/\d+)"))) << c.name;
    const size_t stored = Stored().size();
    EXPECT_EQ(stored, storedBefore + (c.sent ? 1 : 0)) << c.name;
    storedBefore = stored;
  }
}

TEST_F(OspreyUploaderTest, PauseStoresTheQueueAndTheNextCreationQueuesItAgain) {
  server_->SetFault("/osprey/e", backend::Fault{backend::FaultMode::Error500, 0, -1});
  OspreyUploader* uploader = OspreyUploader::Get(Api());
  QueueOperation(*uploader, "before_pause");
  ASSERT_TRUE(PumpUntil([&] { return server_->ReceivedCount() >= 1 && !uploader->Busying(); }));
  engine_.Pause(true);
  std::vector<OspreyData> stored = Store::NetLayerPrefs::Instance().OspreyUploaderBuffer();
  ASSERT_EQ(stored.size(), 3u) << "the record and both heartbeats";
  EXPECT_EQ(stored[0].op, "before_pause");
  EXPECT_EQ(stored[2].pn, 1);
  EXPECT_EQ(uploader->QueuedCount(), 3) << "the queue in memory stays";
}

TEST_F(OspreyUploaderTest, CreationQueuesTheStoredRecordsAndStoresAnEmptyQueue) {
  OspreyData record;
  record.pn = 9;
  record.op = "from_last_run";
  Store::NetLayerPrefs::Instance().SetOspreyUploaderBuffer({record, record});
  OspreyUploader* uploader = OspreyUploader::Get(Api());
  EXPECT_TRUE(Store::NetLayerPrefs::Instance().OspreyUploaderBuffer().empty());
  EXPECT_EQ(uploader->QueuedCount(), 2);
  ASSERT_TRUE(PumpUntil([&] { return Stored().size() == 3; }));
  EXPECT_EQ(Op(Stored()[1]), "from_last_run");
}

}  // namespace
}  // namespace NetLayer::test
