/*
 * Decides whether a level is a normal, cash or point level from the configured rows.
 */
#include "framework/core/level_type_cfg.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "framework/core/config_mgr.h"

ELevelType LevelTypeCfg::GetLevelType(int level) {
  for (const std::shared_ptr<LevelTypeCfg>& row : ConfigMgr::Instance().GetAllConfig<LevelTypeCfg>()) {
    // Rows with a higher left must come earlier in the table, or a lower one takes their levels.
    if (row->left > level) continue;
    // The first row that covers the level decides; a cycle needs a positive length.
    if (row->interval <= 0) {
      engine::Log::Error("LevelTypeCfg id=" + std::to_string(row->key) + " has no positive interval");
      return ELevelType::Normal;
    }
    // With left 11 and interval 5, level 11 gives 1, level 14 gives 4 and level 15 gives 0.
    const int position = (level - row->left + 1) % row->interval;
    if (isBelongTo(position, row->cashLevelOffset)) return ELevelType::Cash;
    if (isBelongTo(position, row->pointLevelOffset)) return ELevelType::Point;
    return ELevelType::Normal;
  }
  return ELevelType::Normal;
}

bool LevelTypeCfg::isBelongTo(int part, const std::vector<int>& nums) {
  return std::find(nums.begin(), nums.end(), part) != nums.end();
}
