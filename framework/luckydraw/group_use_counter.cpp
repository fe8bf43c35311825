/*
 * Keeps each group's count as an int preference; with the format "used_{0}", Key turns group 3
 * into "used_3".
 */
#include "framework/luckydraw/group_use_counter.h"

#include "engine/base/format.h"
#include "framework/core/common_prefs_mgr.h"

int GroupUseCounter::Get(int group) const { return CommonPrefsMgr::Instance().GetInt(Key(group), 0); }

void GroupUseCounter::Set(int group, int value) const { CommonPrefsMgr::Instance().SetInt(Key(group), value); }

std::string GroupUseCounter::Key(int group) const { return engine::Format(keyFormat_, group); }
