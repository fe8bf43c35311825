#pragma once
// One prize piece on offer, or one bag entry; stored as JSON.
#include "engine/base/json_record.h"

namespace PrizeGame {

struct PuzzleInfo {
  /// The prize's PuzzleCfg key; 0 = none.
  int GoodsId = 0;
  /// Of a bag entry the amount collected and not given out; of an offer the piece's amount.
  double GoodsNum = 0;
  /// The prize's PuzzleType, copied from its row.
  int GoodsType = 0;
  /// An offer the player has taken.
  bool IsGained = false;
  /// Of a bag entry: the whole percent up to which progress has been reported.
  int Progress = 0;
  /// Of a bag entry: the sum of every positive amount ever added; never lowered.
  double GetMaxNum = 0;

  BRIMFUL_JSON_FIELDS(PuzzleInfo, GoodsId, GoodsNum, GoodsType, IsGained, Progress, GetMaxNum)
};

}  // namespace PrizeGame
