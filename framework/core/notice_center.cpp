/*
 * Keeps one list of callbacks per id in an ordered map. Only Register creates an entry; removing
 * and sending look the id up with find, so an unknown id leaves the map unchanged.
 */
#include "framework/core/notice_center.h"

#include <algorithm>

NoticeCenter& NoticeCenter::Instance() {
  static NoticeCenter instance;
  return instance;
}

void NoticeCenter::Register(int type, NoticeAction action) { m_NoticeDict[type].push_back(std::move(action)); }

void NoticeCenter::Remove(int type, const NoticeAction& action) {
  auto found = m_NoticeDict.find(type);
  if (found == m_NoticeDict.end()) return;
  std::vector<NoticeAction>& actions = found->second;
  auto last = std::find(actions.rbegin(), actions.rend(), action);
  if (last == actions.rend()) return;
  // A reverse iterator's base() lies one element past the one it names. For a match at index 2,
  // last.base() is index 3 and next(last).base() is index 2.
  actions.erase(std::next(last).base());
  if (actions.empty()) m_NoticeDict.erase(found);
}

void NoticeCenter::SentNotification(int type, const std::any& notice) {
  auto found = m_NoticeDict.find(type);
  if (found == m_NoticeDict.end()) return;
  // A copy, so callbacks may register and remove while the notice runs.
  const std::vector<NoticeAction> actions = found->second;
  for (const NoticeAction& action : actions) action(type, notice);
}
