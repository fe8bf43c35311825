/*
 * Checks how CommonPrefsMgr turns typed values into encrypted entries of a PreferenceStore and
 * back. A setter writes the value's text, enciphered, under a hash of its name; a getter deciphers
 * and parses it or falls back to the caller's default. The manager also caches what it reads, so
 * tests that want to see what was really stored build a second, cold manager over the same store,
 * while Raw() goes around both. The last test uses the process-wide instance and AppStores instead
 * of the fixture.
 */
#include "framework/core/common_prefs_mgr.h"

#include <gtest/gtest.h>

#include <brimful/prefs_cipher.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"

namespace {

// Exactly 32 characters, the key length the constructor demands. The ciphertexts expected below
// hold for this key and IV together, so changing either means computing them again.
constexpr std::string_view kKey = "Brimful-prefs-known-answer-key!!";
constexpr std::string_view kIv = "AAECAwQFBgcICQoLDA0ODw==";  // bytes 00 01 ... 0f

class CommonPrefsMgrTest : public ::testing::Test {
 protected:
  std::unique_ptr<CommonPrefsMgr> NewManager() {
    return std::make_unique<CommonPrefsMgr>([this]() -> engine::PreferenceStore& { return stores->Preferences(); },
                                            kKey, kIv);
  }
  engine::PreferenceStore& Raw() { return stores->Preferences(); }

  // The order matters: the stores need the folder's path, and the manager's callback reads stores,
  // so prefs is built last and destroyed first.
  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  std::unique_ptr<engine::Stores> stores = engine::Stores::Open(folder.Path());
  std::unique_ptr<CommonPrefsMgr> prefs = NewManager();
};

TEST_F(CommonPrefsMgrTest, EntriesAreTheMd5OfTheNameHoldingBase64OfTheZeroPaddedCipher) {
  // Ciphertexts from an independent AES-256-CBC run over the zero-padded UTF-8 bytes.
  const struct {
    const char* key;
    const char* value;
    const char* entry;
    const char* stored;
  } cases[] = {
      {"CurLevel", "9", "17be8706f92448b8a775cc3b3dfab098", "OO2cA0c02qNFmKkwfoA5bw=="},
      {"version_code_for_first_install", "0.5", "904d47f0c37b596a52ff19b5a09e9cd6", "9j0k15SKOVgjUev/WHQd/Q=="},
      {"名字", "exactly16bytes!!", "689fad203a167d542c12bdc46f27e921", "Fb36axB5UcoqHNtV3//vEA=="},
      {"", "hello world, a longer value", "d41d8cd98f00b204e9800998ecf8427e",
       "aGlDpfLfLBgnTXGu2JUOsFjvFWqrORUOkl24C4i2cNo="},
      {"CurLevel", "héllo", "17be8706f92448b8a775cc3b3dfab098", "FVQBC/jbm/uUd2Jw6YPFNw=="},
      {"empty", "", "a2e4822a98337283e39f7b60acf85ec9", ""},
  };
  // Zero padding fills up the last 16-byte block and adds none when the text already ends on one.
  // The 1-byte "9" and the 16-byte text each give one block, or 24 base64 characters; the 27-byte
  // text gives two, or 44.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(CommonPrefsMgr::GetHash(c.key), c.entry);
    prefs->SetString(c.key, c.value);
    ASSERT_TRUE(Raw().HasKey(c.entry));
    EXPECT_EQ(Raw().GetString(c.entry, "<missing>"), c.stored);
    EXPECT_EQ(NewManager()->GetString(c.key, "<default>"), c.value);  // read back through a cold cache
  }
  EXPECT_FALSE(Raw().HasKey("CurLevel"));  // plain names never reach the store
}

TEST_F(CommonPrefsMgrTest, TypedValuesAreStoredAsTheirTexts) {
  prefs->SetBool("b1", true);
  prefs->SetBool("b0", false);
  prefs->SetInt("i", -42);
  prefs->SetLong("l", std::int64_t{1} << 40);
  prefs->SetFloat("f", 0.5f);
  // The text comes from the float itself; widened to double first, it would read
  // 0.10000000149011612.
  prefs->SetFloat("tenth", 0.1f);
  prefs->SetDouble("d", 2.25);
  prefs->SetDouble("third", 1.0 / 3.0);
  const std::pair<const char*, const char*> texts[] = {
      {"b1", "1"}, {"b0", "0"}, {"i", "-42"}, {"l", "1099511627776"}, {"f", "0.5"}, {"tenth", "0.1"},
      {"d", "2.25"}, {"third", "0.3333333333333333"},
  };
  auto cold = NewManager();
  for (const auto& [key, text] : texts) {
    EXPECT_EQ(*prefs->Decrypt(Raw().GetString(CommonPrefsMgr::GetHash(key))), text) << key;
    EXPECT_EQ(cold->GetString(key, ""), text) << key;
  }
  EXPECT_EQ(cold->GetFloat("tenth", 0), 0.1f);
  EXPECT_EQ(cold->GetDouble("third", 0), 1.0 / 3.0);
  EXPECT_EQ(cold->GetLong("l", 0), std::int64_t{1} << 40);
}

// 2147483647 still fits an int, while 2147483648 is one too many and gives the default 5 instead
// of wrapping. Reusing one name works because a setter also replaces what the cache holds for it.
TEST_F(CommonPrefsMgrTest, IntegerTextsParseWithSpaceAndSignElseGiveTheDefault) {
  const std::pair<const char*, int> cases[] = {
      {"7", 7},         {" 7 ", 7},   {"\t+7\n", 7},          {"-0", 0},          {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},      {"2147483648", 5},      {"7.0", 5},         {"", 5},
      {"x", 5},         {"+-7", 5},   {"7 7", 5},             {"0x10", 5},        {"1,000", 5},
  };
  for (const auto& [text, expected] : cases) {
    prefs->SetString("n", text);
    EXPECT_EQ(prefs->GetInt("n", 5), expected) << '"' << text << '"';
  }
  prefs->SetString("n", "-9223372036854775808");
  EXPECT_EQ(prefs->GetLong("n", 1), INT64_MIN);
  prefs->SetString("n", "9223372036854775808");
  EXPECT_EQ(prefs->GetLong("n", 1), 1);
}

// With the comma read as a point, "0,5" gives 0.5, but "1,234.5" ends up with two points and falls
// back to the default 9 instead of becoming 1234.5.
TEST_F(CommonPrefsMgrTest, DecimalTextsReadACommaAsAPoint) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<const char*, double> cases[] = {
      {"0.5", 0.5},    {"0,5", 0.5},   {" -1.5e3 ", -1500}, {"+2", 2},      {".5", 0.5},     {"5.", 5},
      {"1E-2", 0.01},  {"Infinity", inf}, {"-infinity", -inf}, {"1,234.5", 9}, {"1.2.3", 9},  {"1e", 9},
      {"", 9},         {"inf", 9},     {"0x1p3", 9},        {"1 000", 9},   {"--1", 9},
  };
  for (const auto& [text, expected] : cases) {
    prefs->SetString("x", text);
    EXPECT_EQ(prefs->GetDouble("x", 9), expected) << '"' << text << '"';
    EXPECT_EQ(prefs->GetFloat("x", 9), static_cast<float>(expected)) << '"' << text << '"';
  }
  prefs->SetString("x", "NaN");
  EXPECT_TRUE(std::isnan(prefs->GetFloat("x", 9)));
  prefs->SetFloat("x", std::numeric_limits<float>::infinity());
  EXPECT_EQ(NewManager()->GetFloat("x", 0), std::numeric_limits<float>::infinity());
}

// The text is parsed as an integer, so "1.0" does not count as true but leaves the choice to the
// default. Reading "abc" with both defaults also shows that a default given for an unreadable text
// is not pinned in the cache, unlike the default for a missing name.
TEST_F(CommonPrefsMgrTest, BooleansReadAnyNonZeroIntegerAsTrue) {
  const struct {
    const char* text;
    bool whenDefaultFalse;
    bool whenDefaultTrue;
  } cases[] = {{"1", true, true}, {"2", true, true}, {"-1", true, true}, {"0", false, false},
               {"abc", false, true}, {"", false, true}, {"1.0", false, true}};
  for (const auto& c : cases) {
    prefs->SetString("flag", c.text);
    EXPECT_EQ(prefs->GetBool("flag", false), c.whenDefaultFalse) << c.text;
    EXPECT_EQ(prefs->GetBool("flag", true), c.whenDefaultTrue) << c.text;
  }
}

// For a name with no entry, the first caller's default becomes the answer for later callers of the
// same manager: 5 comes back even when 7 is offered. HasKey looks past that cached default to the
// store.
TEST_F(CommonPrefsMgrTest, TheFirstDefaultReadStaysCachedUntilAValueIsStored) {
  EXPECT_EQ(prefs->GetInt("never", 5), 5);
  EXPECT_EQ(prefs->GetInt("never", 7), 5);
  EXPECT_FALSE(prefs->HasKey("never"));  // only read: nothing in the store
  prefs->SetInt("never", 9);
  EXPECT_TRUE(prefs->HasKey("never"));
  EXPECT_EQ(prefs->GetInt("never", 5), 9);
  EXPECT_EQ(prefs->GetInt("never", 7), 9);
}

TEST_F(CommonPrefsMgrTest, AKeyIsDecipheredOnceAndThenServedFromTheCache) {
  prefs->SetInt("coins", 10);
  auto cold = NewManager();
  EXPECT_EQ(cold->GetInt("coins", 0), 10);
  Raw().SetString(CommonPrefsMgr::GetHash("coins"), *cold->Encrypt("99"));  // changed behind its back
  EXPECT_EQ(cold->GetInt("coins", 0), 10);
  EXPECT_EQ(NewManager()->GetInt("coins", 0), 99);
}

TEST_F(CommonPrefsMgrTest, DeletingForgetsTheStoredValueAndTheCachedOne) {
  prefs->SetInt("a", 1);
  prefs->SetString("b", "x");
  Raw().SetInt("plain_other_code", 4);
  prefs->DeleteKey("a");
  EXPECT_FALSE(prefs->HasKey("a"));
  // Had the cached 1 survived the deletion, it would come back here in place of the default.
  EXPECT_EQ(prefs->GetInt("a", 3), 3);
  prefs->DeleteKey("never_there");

  prefs->CleanRecord();
  EXPECT_EQ(prefs->GetString("b", "gone"), "gone");
  EXPECT_FALSE(Raw().HasKey("plain_other_code"));
  EXPECT_EQ(NewManager()->GetInt("a", 8), 8);
}

TEST_F(CommonPrefsMgrTest, ValuesSurviveAReopenOfTheStores) {
  prefs->SetString("name", "Ünïcode ✓");
  prefs->SetLong("when", 1'709'251'200'000);
  prefs->SaveRecord();
  prefs.reset();
  // Open runs before the assignment destroys the old stores, so both exist for a moment over one
  // folder. The manager is dropped first because its callback reads stores.
  stores = engine::Stores::Open(folder.Path());
  prefs = NewManager();
  EXPECT_EQ(prefs->GetString("name", ""), "Ünïcode ✓");
  EXPECT_EQ(prefs->GetLong("when", 0), 1'709'251'200'000);
}

TEST_F(CommonPrefsMgrTest, DamagedEntriesReadAsTheDefaultAndTrailingNulsAreDropped) {
  const std::pair<const char*, std::string> damaged[] = {
      {"not_base64", "%%%"}, {"not_blocks", "AAEC"}, {"plain", "12"}};
  // Each name is read here for the first time; after an earlier read the cache would answer and
  // the damaged text would go unseen. AAEC is valid base64 but decodes to 3 bytes, not a whole
  // 16-byte block.
  for (const auto& [key, raw] : damaged) {
    Raw().SetString(CommonPrefsMgr::GetHash(key), raw);
    EXPECT_EQ(prefs->GetString(key, "default"), "default") << key;
  }
  // The explicit length keeps both NULs, which a bare literal would lose. Zero padding can't be
  // told from real trailing NULs, so both kinds go on reading.
  Raw().SetString(CommonPrefsMgr::GetHash("nul"), *prefs->Encrypt(std::string("abc\0\0", 5)));
  EXPECT_EQ(prefs->GetString("nul", ""), "abc");
  Raw().SetString(CommonPrefsMgr::GetHash("bad_utf8"), *prefs->Encrypt("a\xff"));
  EXPECT_EQ(prefs->GetString("bad_utf8", ""), "a\xef\xbf\xbd");  // U+FFFD
}

TEST_F(CommonPrefsMgrTest, NamedValuesHaveTheirKeysAndDefaults) {
  EXPECT_TRUE(prefs->DemoA());
  EXPECT_EQ(prefs->GetDemoB(3), 0);
  EXPECT_EQ(prefs->VersionCodeForFirstInstall(), -1);
  EXPECT_EQ(prefs->DeviceUniqueIdentifier(), "");
  EXPECT_EQ(prefs->FirstRunLocalTimestamp(), -1);
  EXPECT_EQ(prefs->LotteryServiceUserId(), "");
  EXPECT_EQ(prefs->WebConfigsCache(), "");
  EXPECT_EQ(prefs->LastABTestJson(), "");

  prefs->SetDemoA(false);
  prefs->SetDemoB(3, 4);
  prefs->SetVersionCodeForFirstInstall(12);
  prefs->SetDeviceUniqueIdentifier("dev-1");
  prefs->SetFirstRunLocalTimestamp(1'709'251'200'000);
  prefs->SetLastABTestJson("{}");
  auto cold = NewManager();
  // Reading by literal name pins the stored names: renaming one would orphan values already saved.
  // The number passed to SetDemoB becomes part of the name, so 3 gives _DemoB3.
  EXPECT_EQ(cold->GetBool("_DemoA", true), false);
  EXPECT_EQ(cold->GetInt("_DemoB3", 0), 4);
  EXPECT_EQ(cold->GetInt("version_code_for_first_install", 0), 12);
  EXPECT_EQ(cold->GetString("device_unique_identifier", ""), "dev-1");
  EXPECT_EQ(cold->GetLong("first_run_local_timestamp", 0), 1'709'251'200'000);
  EXPECT_EQ(cold->GetString("last_ab_test_json", ""), "{}");
}

TEST_F(CommonPrefsMgrTest, AKeyOrIvOfTheWrongSizeIsReportedAndStoresNothing) {
  CommonPrefsMgr broken([this]() -> engine::PreferenceStore& { return stores->Preferences(); }, "short", kIv);
  EXPECT_TRUE(log.HasError("32 bytes"));
  // With no usable key the value stays in this manager's cache and is lost with it. HasKey reports
  // the store, hence false, while GetInt answers from the cache.
  broken.SetInt("k", 1);
  EXPECT_FALSE(broken.HasKey("k"));
  EXPECT_EQ(broken.GetInt("k", 0), 1);  // the run still sees it
}

TEST(CommonPrefsMgrInstanceTest, TheRunsStoreUsesTheBuildsKeyOnTheAppStores) {
  engine::test::TempFolder folder;
  AppStores::Use(engine::Stores::Open(folder.Path()));
  // The instance and its cache outlive a single test, so leftovers are cleared once Use() has
  // supplied the stores, and again before Use(nullptr) takes them away.
  CommonPrefsMgr::Instance().CleanRecord();
  CommonPrefsMgr::Instance().SetInt("CurLevel", 3);
  const std::string stored = AppStores::Preferences().GetString(CommonPrefsMgr::GetHash("CurLevel"));
  CommonPrefsMgr reader([]() -> engine::PreferenceStore& { return AppStores::Preferences(); }, brimful::kPrefsKey,
                        brimful::kPrefsIv);
  EXPECT_EQ(reader.Decrypt(stored), "3");
  CommonPrefsMgr::Instance().CleanRecord();
  AppStores::Use(nullptr);
}

}  // namespace
