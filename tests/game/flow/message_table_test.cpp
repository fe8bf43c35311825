// The built-in message table holds every key the game's screens and dialogs ask for, with a text in
// every language column.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/config_mgr.h"

namespace {

TEST(MessageTable, EveryKeyTheScreensUseHasATextInEveryColumn) {
  // The list is written by hand, so a key used by a new screen is covered only once it is added
  // here.
  const std::vector<std::string> keys = {
      "wait_loading", "waiting", "network_error_title", "network_error_tips", "retry", "no_network",
      "video_not_ready", "step1", "step2", "time_cost", "no_think", "btn_level", "task_des_main",
      "lucky_reward_des", "Tap_chest", "Continue", "rate_thanks", "agree", "accumulating", "readycashout",
      "cash_out", "approval_need", "processing", "task_des", "line_up", "enter_account", "enter_filled",
      "enter_submit", "ok", "instructions", "instruction_des"};
  for (const std::string& key : keys) {
    const MessageCfg* row = ConfigMgr::Instance().GetMessageCfg(key);
    // A missing row ends the test at once because the row is read next. Empty columns are only
    // noted, so one run reports every empty text of the rows it reaches.
    ASSERT_NE(row, nullptr) << key << " has no row";
    // The order gives the column number in a failure message: 0 is Message, 4 is De and 14 is Ir.
    const std::vector<const std::string*> columns = {&row->Message(), &row->Cn(), &row->Cn_SC(), &row->Cn_TR(),
                                                     &row->De(),      &row->Fr(), &row->Es(),    &row->Pt(),
                                                     &row->Jp(),      &row->Ru(), &row->Th(),    &row->Ko(),
                                                     &row->Idn(),     &row->Eg(), &row->Ir()};
    for (size_t i = 0; i < columns.size(); ++i) EXPECT_FALSE(columns[i]->empty()) << key << " column " << i;
  }
}

}  // namespace
