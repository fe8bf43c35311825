#pragma once
// One level of the built-in level list: its bottles in board order.
#include <vector>

#include "engine/base/json_record.h"

/// One bottle: colour indices of the board's palette, bottom layer first; empty is an empty bottle.
struct LevelColumn {
  std::vector<int> values;
  BRIMFUL_JSON_FIELDS(LevelColumn, values)
};

/// One level: its list number and its bottles.
struct Level {
  /// The number written in the list; look-ups go by position, not by this.
  int no = 0;
  std::vector<LevelColumn> map;
  BRIMFUL_JSON_FIELDS(Level, no, map)
};

/// A group of levels, in list order.
struct LevelGroup {
  std::vector<Level> levels;
  BRIMFUL_JSON_FIELDS(LevelGroup, levels)
};

/// Difficulty grades of a level list.
enum class GameMode { Easy = 0, Normal = 1, Hard = 2, Expert = 3 };
