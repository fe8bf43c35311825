#pragma once
// The reward that replaces the level-win screen when level 1 is solved in cash mode: 50 dollars in
// cash, credited when the player claims it; its closing lets the board go on to level 2.
#include <string>

#include "framework/ui/dialog.h"

class UINewbieReward : public Dialog {
 public:
  std::string Path() const override { return "UI/UINewbieReward"; }

  void Init() override;
  void OnShow() override {}
  void OnClose() override {}
  void OnDestroy() override {}
  /// After the close animation the board is told that the screen closed.
  void AfterClose() override;

  /// Credits the reward once and stores the level as passed, in the same frame.
  void Claim();

  /// Dollars.
  float rewardValue = 50;

 private:
  bool claimed_ = false;
};
