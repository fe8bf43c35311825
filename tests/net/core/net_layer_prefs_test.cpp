/*
 * Checks what the network layer's preferences return when nothing is stored, after a round trip
 * and when the stored text is corrupt. Each test opens the stores in its own temporary folder and
 * reaches them through the shared NetLayerPrefs instance, so the fixture has to set up and release
 * that shared state around every test.
 */
#include "net/core/net_layer_prefs.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/common_prefs_mgr.h"
#include "tests/engine/io/temp_folder.h"

namespace NetLayer::Store {
namespace {

class NetLayerPrefsTest : public ::testing::Test {
 protected:
  // The instances outlive a single test, so the stores are switched to this test's folder first
  // and the records are cleaned after that.
  NetLayerPrefsTest() {
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
  }
  // The destructor body runs before the members are destroyed, so the stores are let go while the
  // folder still exists.
  ~NetLayerPrefsTest() override { AppStores::Use(nullptr); }

  engine::test::TempFolder folder;
  engine::Engine engine;
  NetLayerPrefs& prefs = NetLayerPrefs::Instance();
};

TEST_F(NetLayerPrefsTest, NothingStoredReadsAsTheDefaults) {
  EXPECT_EQ(prefs.LoginType(), 0);
  EXPECT_EQ(prefs.PhoneNumber(), "");
  EXPECT_FALSE(prefs.CurrentAccountToken());
  EXPECT_FALSE(prefs.HasLogin());
  EXPECT_TRUE(prefs.OspreyUploaderBuffer().empty());
}

TEST_F(NetLayerPrefsTest, LoginRecordsRoundTripAndClearToAnEmptyText) {
  prefs.SetCurrentAccountToken(AccountToken{true, "access", 123456789012LL, "refresh", "device-1"});
  std::optional<AccountToken> account = prefs.CurrentAccountToken();
  ASSERT_TRUE(account);
  EXPECT_TRUE(account->new_account);
  EXPECT_EQ(account->tokenExpire, 123456789012LL);
  EXPECT_EQ(account->did, "device-1");
  // Compares the stored text itself, because the key names and their order are the format that
  // later runs have to read.
  EXPECT_EQ(prefs.GetString(NetLayerPrefs::kAccountToken, "-"),
            R"({"new_account":true,"access_token":"access","tokenExpire":123456789012,"refresh_token":"refresh","did":"device-1"})");

  prefs.SetCurrentGameToken(GameToken{"tok", 99});
  EXPECT_TRUE(prefs.HasLogin());
  EXPECT_EQ(prefs.CurrentGameToken()->token, "tok");
  prefs.ClearGameToken();
  prefs.ClearAccountToken();
  EXPECT_FALSE(prefs.HasLogin());
  EXPECT_FALSE(prefs.CurrentAccountToken());
  EXPECT_EQ(prefs.GetString(NetLayerPrefs::kGameToken, "-"), "") << "the key stays, holding \"\"";
}

TEST_F(NetLayerPrefsTest, AGameTokenThatIsNoRecordIsClearedAndMeansNoLogin) {
  // Broken JSON, a bare number and an array: the last two parse well but are not objects, so
  // parsing alone is not enough to accept a token.
  for (const char* corrupt : {"{not json", "42", "[\"tok\"]"}) {
    prefs.SetGameTokenText(corrupt);
    // HasLogin does the clearing as a side effect of reading, so it has to run before the text is
    // checked.
    EXPECT_FALSE(prefs.HasLogin()) << corrupt;
    EXPECT_EQ(prefs.GameTokenText(), "") << corrupt;
  }
}

TEST_F(NetLayerPrefsTest, TheUploaderQueueSurvivesInTheFileStoreWithNullTexts) {
  // The field mk is never set while oj is set to an empty text, so the stored form has to keep the
  // two apart.
  OspreyData record;
  record.pn = 9;
  record.op = "level_win";
  record.oj = "";
  prefs.SetOspreyUploaderBuffer({record, record});
  AppStores::Use(nullptr);  // commits and closes the file, as at the end of a run
  AppStores::Use(engine::Stores::Open(folder.Path()));
  std::vector<OspreyData> stored = prefs.OspreyUploaderBuffer();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], record);
  EXPECT_FALSE(stored[0].mk) << "a text never set stays missing";
  EXPECT_EQ(stored[0].oj, "") << "an empty text stays empty";
}

}  // namespace
}  // namespace NetLayer::Store
