/*
 * Checks how a skin is found by its id and which id serves as the default of a type. Each test
 * puts a small JSON table into the process-wide ConfigMgr and then asks the static lookups, which
 * read from it.
 */
#include "game/data/tarnwick_cfg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/core/config_mgr.h"

namespace {

using Tarnvale::Cfg::TarnwickCfg;

void SetSkins(const char* json) { ConfigMgr::Instance().InitCoinfig<TarnwickCfg>(json); }

// The skin table is the process's own: the built-in one goes back for the tests that follow.
class TarnwickCfgTest : public ::testing::Test {
 protected:
  // Repeats the load step by step, from file to plain text to table, and each assert stops before
  // a failed step could install a bad table.
  void TearDown() override {
    ConfigMgr& configs = ConfigMgr::Instance();
    const std::optional<std::string> scrambled = configs.LoadFile(TarnwickCfg::kTableName);
    ASSERT_TRUE(scrambled.has_value()) << "no built-in skin table to put back";
    const engine::Result<std::string> plain = configs.DecryptJson(*scrambled);
    ASSERT_TRUE(plain.Ok()) << plain.ErrorText();
    configs.InitCoinfig<TarnwickCfg>(*plain);
  }
};

// For type 1, 102 is no default and 104 comes before 105. Type 2 has a row but no default, so it
// gets 201, as does the unknown type 3.
TEST_F(TarnwickCfgTest, TheFirstDefaultRowOfATypeOrTheFixedDefaults) {
  SetSkins(R"([{"key": 1, "id": 102, "def": 0, "type": 1}, {"key": 2, "id": 104, "def": 1, "type": 1},
              {"key": 3, "id": 105, "def": 1, "type": 1}, {"key": 4, "id": 203, "def": 0, "type": 2}])");
  EXPECT_EQ(TarnwickCfg::GetDefId(1), 104);
  EXPECT_EQ(TarnwickCfg::GetDefId(2), 201);
  EXPECT_EQ(TarnwickCfg::GetDefId(3), 201);
  SetSkins(R"([{"key": 1, "id": 203, "def": 0, "type": 2}])");
  EXPECT_EQ(TarnwickCfg::GetDefId(1), 101);
}

// The second row has the key 103 but the id 7, so a lookup by key would return the wrong skin.
TEST_F(TarnwickCfgTest, SkinsAreFoundByIdNotByKey) {
  SetSkins(R"([{"key": 1, "id": 103, "type": 1, "need": 400, "resName": "Art/Bottles/103/glass"},
              {"key": 103, "id": 7, "type": 2}])");
  ASSERT_NE(TarnwickCfg::GetCfg(103), nullptr);
  EXPECT_EQ(TarnwickCfg::GetCfg(103)->Need(), 400);
  EXPECT_EQ(TarnwickCfg::GetCfg(103)->ResName(), "Art/Bottles/103/glass");
  EXPECT_EQ(TarnwickCfg::GetCfg(7)->Type(), 2);
  EXPECT_EQ(TarnwickCfg::GetCfg(999), nullptr);
}

}  // namespace
