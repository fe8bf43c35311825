/*
 * Finds skin rows by walking the whole table in order, so the first match wins when rows repeat an
 * id or a default mark.
 */
#include "game/data/tarnwick_cfg.h"

#include "framework/core/config_mgr.h"

namespace Tarnvale::Cfg {

int TarnwickCfg::GetDefId(int type) {
  for (const std::shared_ptr<TarnwickCfg>& row : ConfigMgr::Instance().GetAllConfig<TarnwickCfg>()) {
    if (row->type == type && row->def == 1) return row->id;
  }
  // Reached when no row of the type has def equal to 1.
  return type == kBottle ? 101 : 201;
}

std::shared_ptr<TarnwickCfg> TarnwickCfg::GetCfg(int id) {
  for (const std::shared_ptr<TarnwickCfg>& row : ConfigMgr::Instance().GetAllConfig<TarnwickCfg>()) {
    if (row->id == id) return row;
  }
  return nullptr;
}

}  // namespace Tarnvale::Cfg
