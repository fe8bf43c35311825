// The built-in audio table as the build makes it: every row the callers play, each on a kit clip.
#include <gtest/gtest.h>

#include <brimful/scramble_key.h>

#include "framework/core/audio_cfg.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "tests/framework/core/log_capture.h"

namespace {

TEST(AudioTableTest, EveryRowPlaysAClipOfTheSoundKit) {
  framework_testing::LogCapture log;
  ConfigMgr tables(ConfigMgr::ResourceFolder(), std::u16string(brimful::kScrambleKey));
  // Click (row 1, played as id 0), full bottle, level end and pour are played by fixed ids.
  for (auto [key, clip] : {std::pair{1, "click"}, {2, "bottle_full"}, {3, "level_win"}, {4, "pour"}}) {
    std::shared_ptr<AudioCfg> row = tables.GetConfig<AudioCfg>(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_EQ(row->Path(), clip);
  }
  EXPECT_TRUE(tables.GetConfig<AudioCfg>(4)->Loop());  // the pour runs until its stream ends
  for (const std::shared_ptr<AudioCfg>& row : tables.GetAllConfig<AudioCfg>()) {
    EXPECT_NE(ResMgr::Instance().LoadClip("Audio/" + row->Path()), nullptr) << row->Path();
    EXPECT_GT(row->Volume(), 0.0f);
    EXPECT_LE(row->Volume(), 1.0f);
  }
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
