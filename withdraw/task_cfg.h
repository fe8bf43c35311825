#pragma once
// One withdraw task: the progress counter must reach `need` within `timeLimit` seconds of the claim.
#include <cstdint>
#include <string_view>

#include "framework/core/abstract_config.h"

namespace WithdrawComponent {

class TaskCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "TaskCfg";
  int Key() const override { return id; }

  /// The time limit in milliseconds, without the 32-bit overflow of large limits.
  std::int64_t TimeLimitMillis() const { return static_cast<std::int64_t>(timeLimit) * 1000; }

  /// 1 and up; 0 is no valid task id.
  int id = 0;
  /// The progress counter value that completes the task.
  int need = 0;
  /// Seconds from the claim.
  int timeLimit = 0;

  BRIMFUL_JSON_FIELDS(TaskCfg, id, need, timeLimit)
};

}  // namespace WithdrawComponent
