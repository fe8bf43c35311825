#pragma once
// The notice bus: a module sends a notice (an id and a payload) and every callback registered for the
// id runs at once, in registration order, on the sender's thread (the main thread in every use).
#include <any>
#include <map>
#include <vector>

#include "framework/core/identified_action.h"

/// A notice callback; the same operation of the same owner, or copies of one function object, are equal.
using NoticeAction = IdentifiedAction<int, const std::any&>;

/// The notice bus (see the file's head).
class NoticeCenter {
 public:
  static NoticeCenter& Instance();

  /// Adds the callback after those already registered for the id; twice registered runs twice.
  void Register(int type, NoticeAction action);
  /// Removes the last registration of an equal callback; an id left without callbacks is dropped.
  /// Unknown ids and callbacks are ignored.
  void Remove(int type, const NoticeAction& action);
  /// Runs every callback of the id in registration order before it returns. Callbacks registered
  /// or removed while the notice is being sent take effect from the next notice.
  void SentNotification(int type, const std::any& notice = {});

 private:
  std::map<int, std::vector<NoticeAction>> m_NoticeDict;
};
