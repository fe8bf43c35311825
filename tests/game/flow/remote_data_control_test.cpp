// The remote-configuration reader's rules: which version entry is the running one and what its
// gift switch says.
#include <string>

#include <gtest/gtest.h>

#include "game/flow/remote_data_control.h"

namespace {

// The versions go in as a string, so the result is JSON text inside JSON: "[]" becomes
// {"game_version":"[]"}. A reader has to parse twice, and a broken list such as "[{" still sits in
// a valid outer document.
std::string Document(const std::string& versions) {
  return engine::ToCompactJson(engine::Json{{"game_version", versions}});
}

TEST(RemoteDataControlTest, TheEntryBeforeTheFirstNewerVersionDecidesItsGiftSwitch) {
  struct Case {
    const char* name;
    std::string document;
    bool isBuyUser;
    // No value means the document could not be read, which is kept apart from a readable switch
    // that says false.
    std::optional<bool> answer;
  };
  // The two entries hold opposite switches, so picking the wrong one flips both answers. The
  // running version is 1: code 2 is the first newer one, the entry before it is chosen, and buy 1
  // gives true while nor 0 gives false.
  const std::string twoVersions =
      R"([{"versionCode": 1, "giftSwitch": {"buy": 1, "nor": 0}}, {"versionCode": 2, "giftSwitch": {"buy": 0, "nor": 1}}])";
  const Case cases[] = {
      {"buy user of the running version", Document(twoVersions), true, true},
      {"other user of the running version", Document(twoVersions), false, false},
      {"no newer entry: the last one", Document(R"([{"versionCode": 0, "giftSwitch": {"nor": 0}},
                                                   {"versionCode": 1, "giftSwitch": {"nor": 1}}])"), false, true},
      {"the first already newer: the first", Document(R"([{"versionCode": 5, "giftSwitch": {"buy": 1}}])"), true, true},
      {"a missing member reads 0", Document(R"([{"versionCode": 1, "giftSwitch": {}}])"), true, false},
      {"versions not JSON", Document("[{"), true, std::nullopt},
      {"no game_version", R"({"other": 1})", true, std::nullopt},
      {"a version code of another type", Document(R"([{"versionCode": "1", "giftSwitch": {"buy": 1}}])"), true,
       std::nullopt},
      {"no entries", Document("[]"), true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoteDataControl::ReadGiftSwitch(c.document, c.isBuyUser), c.answer) << c.name;
}

TEST(RemoteDataControlTest, ConfigNamesAreTheMembersTextOrEmpty) {
  // A string member comes back as its bare text without quotes, while the array is written out as
  // compact JSON.
  const engine::Json json = engine::ParseJson(R"({"shop": "[1,2]", "levels": [3]})").Value();
  EXPECT_EQ(RemoteDataControl::getConfigName(json, "shop"), "[1,2]");
  EXPECT_EQ(RemoteDataControl::getConfigName(json, "levels"), "[3]");
  EXPECT_EQ(RemoteDataControl::getConfigName(json, "absent"), "");
}

}  // namespace
