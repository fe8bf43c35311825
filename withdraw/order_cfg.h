#pragma once
// One stage of the processing queue: from queue number `stage` down, a step every `time` seconds
// takes off a random amount from deliveryNumMin to deliveryNumMax - 1.
#include <cstdint>
#include <string_view>

#include "framework/core/abstract_config.h"

namespace WithdrawComponent {

/// A row of the queue table "OrderCfg" (see the file's head).
class OrderCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "OrderCfg";
  int Key() const override { return id; }

  /// The last stage: the queue stands still in it.
  bool IsTheLast() const { return deliveryNumMax == 0 || deliveryNumMin == 0; }
  /// One random step of this stage; 0 in the last stage.
  int GetDeliveryNum() const;
  /// Milliseconds between two steps, without the 32-bit overflow of large `time` values.
  std::int64_t IntervalMillis() const { return static_cast<std::int64_t>(time) * 1000; }

  int id = 0;
  /// The row applies to queue numbers not below this; rows come by descending stage.
  int stage = 0;
  /// Seconds between two steps.
  int time = 0;
  /// The step's range: at least deliveryNumMin, below deliveryNumMax.
  int deliveryNumMin = 0;
  int deliveryNumMax = 0;

  BRIMFUL_JSON_FIELDS(OrderCfg, id, stage, time, deliveryNumMin, deliveryNumMax)
};

}  // namespace WithdrawComponent
