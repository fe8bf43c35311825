#pragma once
// One prize of the puzzle: its draw weights per progress stage, its target and its reward.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/abstract_config.h"

namespace PrizeGame::Data {

/// A prize's kind, copied into each of its pieces; no rule branches on it.
enum class PuzzleType : int { Puzzle = 1, Coin = 2 };

/// A row of the prize table "PuzzleCfg" (see the file's head).
class PuzzleCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "PuzzleCfg";
  int Key() const override { return key; }

  /// The goods id.
  int key = 0;
  /// Kept from the table; nothing reads it.
  std::string path;
  /// A PuzzleType value.
  int type = 0;
  /// The draw weight for each PuzzleStageCfg row, by position.
  std::vector<int> weight;
  /// The amount that completes the prize.
  int param1 = 1;
  /// The amount handed to the reward callback on a claim.
  int rewardNum = 0;
  /// Sprite name in the module's atlas.
  std::string icon;
  /// Sprite names of the prize's picture gallery.
  std::vector<std::string> showPaths;
  /// PuzzleMessageCfg keys of the type line and of the name.
  int title = 0;
  int name = 0;
  /// Kept from the table; nothing reads it.
  std::string explaination;

  BRIMFUL_JSON_FIELDS(PuzzleCfg, key, path, type, weight, param1, rewardNum, icon, showPaths, title, name,
                      explaination)
};

}  // namespace PrizeGame::Data
