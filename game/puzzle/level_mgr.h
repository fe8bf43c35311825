#pragma once
// The built-in level list "Data/Level" (scrambled like the config tables), loaded once per run on
// first use and handed out by list number.
#include <cstddef>
#include <string_view>
#include <vector>

#include "game/puzzle/level.h"

/// The built-in level list (see the file's head).
class LevelMgr {
 public:
  /// A bottle holds at most this many layers.
  static constexpr size_t kMaxLayers = 4;

  /// The list of the run; the first call loads it.
  static LevelMgr& Instance();
  /// The level at list number `no` (from 1) of the run's list; none when the list is empty.
  static const Level* GetLevel(int no);

  /// A list of these levels; columns of more than four layers keep their first four (logged).
  explicit LevelMgr(std::vector<Level> levels);
  /// The list read from a plain JSON array of levels; empty when the text is not one (logged).
  static LevelMgr FromJson(std::string_view json);

  /// Position no - 1, wrapped around the list's length, so numbers past the end start over (and
  /// numbers below 1 count back from the end); none when the list is empty.
  const Level* LevelAt(int no) const;
  size_t Count() const { return _modeAndLevels.size(); }

 private:
  std::vector<Level> _modeAndLevels;
};
