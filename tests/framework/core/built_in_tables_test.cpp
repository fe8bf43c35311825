// The framework's own tables as the build makes them.
#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include "framework/core/config_mgr.h"
#include "framework/core/game_settings.h"
#include "framework/core/level_type_cfg.h"
#include "tests/framework/core/log_capture.h"

namespace {

// Gives a fresh manager over the built resources instead of the shared Instance(), so tables that
// a test puts into the shared one do not show up here.
ConfigMgr BuiltIn() {
  return ConfigMgr(ConfigMgr::ResourceFolder(), std::u16string(brimful::kScrambleKey));
}

TEST(BuiltInTablesTest, EveryMessageHasItsTextInEveryLanguageAColumnIsChosenFor) {
  framework_testing::LogCapture log;
  ConfigMgr tables = BuiltIn();
  // The streamed part is evaluated just when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  for (const char* key : {"wait_loading", "waiting", "network_error_title", "network_error_tips", "retry",
                          "no_network", "video_not_ready"}) {
    const MessageCfg* row = tables.GetMessageCfg(key);
    ASSERT_NE(row, nullptr) << key;
    for (const std::string* text : {&row->Message(), &row->Cn_SC(), &row->Cn_TR(), &row->De(), &row->Fr(),
                                    &row->Es(), &row->Pt(), &row->Jp(), &row->Ru(), &row->Th()}) {
      EXPECT_FALSE(text->empty()) << key;
    }
  }
  // A translation that lost its {0} would load without an error but show no percentage.
  EXPECT_NE(tables.GetMessageCfg("wait_loading")->Ru().find("{0}"), std::string::npos);
}

TEST(BuiltInTablesTest, TheLevelTypeTableLoadsWithoutComplaint) {
  framework_testing::LogCapture log;
  ConfigMgr tables = BuiltIn();
  EXPECT_FALSE(tables.GetAllConfig<LevelTypeCfg>().empty());
  EXPECT_TRUE(log.errors.empty());
  EXPECT_TRUE(log.others.empty());
}

TEST(LevelTypeCfgTest, TheFirstRowThatCoversALevelDecidesItsType) {
  framework_testing::LogCapture log;
  ConfigMgr::Instance().InitCoinfig<LevelTypeCfg>(R"([
    {"key": 1, "left": 1, "interval": 5, "cashLevelOffset": [0], "pointLevelOffset": [2]},
    {"key": 2, "left": 51, "interval": 7, "cashLevelOffset": [3], "pointLevelOffset": []}])");
  // The level modulo the interval is looked up in the offsets: 12 % 5 is 2, a point level, and 60
  // % 5 is 0, a cash level. Level 0 lies below the first row's left of 1, so it is normal although
  // its remainder is 0. Levels 60 and 61 also lie past the second row's left of 51, yet the first
  // row decides them.
  const std::pair<int, ELevelType> cases[] = {
      {0, ELevelType::Normal}, {1, ELevelType::Normal}, {2, ELevelType::Point},  {5, ELevelType::Cash},
      {10, ELevelType::Cash},  {15, ELevelType::Cash},  {12, ELevelType::Point}, {60, ELevelType::Cash},
      {61, ELevelType::Normal},
  };
  for (const auto& [level, type] : cases) EXPECT_EQ(LevelTypeCfg::GetLevelType(level), type) << level;

  // A row without a positive cycle length makes its levels normal instead of dividing by zero.
  ConfigMgr::Instance().InitCoinfig<LevelTypeCfg>(R"([{"key": 1, "left": 1, "interval": 0, "cashLevelOffset": [0]}])");
  EXPECT_EQ(LevelTypeCfg::GetLevelType(5), ELevelType::Normal);
  EXPECT_TRUE(log.HasError("interval"));
  EXPECT_TRUE(LevelTypeCfg::isBelongTo(3, {1, 3}));
  EXPECT_FALSE(LevelTypeCfg::isBelongTo(2, {}));
}

TEST(GameSettingsTest, TheSettingsAssetFillsEveryField) {
  const GameSettings& settings = GameSettings::Get();
  // Both calls give the same object, so the settings are not built anew per call.
  EXPECT_EQ(&settings, &GameSettings::Get());
  EXPECT_FALSE(settings.NetworkTime.empty());
  EXPECT_FALSE(settings.Osprey.desKey.empty());
  EXPECT_FALSE(settings.AppsFlyerDevKey.empty());
  EXPECT_FALSE(settings.EnableTestMode);
  EXPECT_EQ(settings.inapp.size(), 1u);
}

TEST(GameSettingsTest, AnUnreadableSettingsTextGivesAnEmptyRecord) {
  framework_testing::LogCapture log;
  // Three ways to fail: no text, valid JSON that is not an object, and an object cut off in the
  // middle. None may leave a half-filled record.
  for (const char* text : {"", "[1]", "{\"EnableTestMode\": "}) {
    const GameSettings settings = GameSettings::FromText(text);
    EXPECT_FALSE(settings.EnableTestMode) << text;
    EXPECT_TRUE(settings.NetworkTime.empty()) << text;
    EXPECT_TRUE(settings.subs.empty()) << text;
  }
  const GameSettings some = GameSettings::FromText(R"({"EnableTestMode": true, "subs": ["vip"], "Osprey": {"prefix": "p"}})");
  EXPECT_TRUE(some.EnableTestMode);
  EXPECT_EQ(some.subs, std::vector<std::string>{"vip"});
  EXPECT_EQ(some.Osprey.prefix, "p");
  // A field that the text does not mention keeps its empty default, also inside a nested object.
  EXPECT_TRUE(some.Osprey.apiKey.empty());
}

}  // namespace
