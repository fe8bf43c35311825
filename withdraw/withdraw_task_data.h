#pragma once
// One card's task record, kept as JSON in the preference store.
#include <cstdint>

#include "engine/base/json_record.h"

namespace WithdrawComponent {

/// One card's task record (see the file's head).
struct WithdrawTaskData {
  /// The card's id.
  int ItemIndex = 0;
  /// The claimed task's id; -1 = no task.
  int TaskId = -1;
  /// Claim time, milliseconds since 1970 on the local wall clock; 0 without a task.
  std::int64_t TaskStartTime = 0;
  /// Kept in the record; nothing reads it (the queue place is stored apart).
  int ProcessingValue = 0;

  bool HasTask() const { return TaskId >= 0; }

  BRIMFUL_JSON_FIELDS(WithdrawTaskData, ItemIndex, TaskId, TaskStartTime, ProcessingValue)
};

}  // namespace WithdrawComponent
