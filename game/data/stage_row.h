#pragma once
// The stage-row rule of the reward tables: walking adjacent rows in table order, the first row
// whose threshold range [t(i), t(i + 1)) holds the value wins; a value at or past t(i + 1) makes
// row i + 1 the answer so far. With ascending thresholds this is the last row whose threshold is
// at most the value. Fewer than two rows, or a value below the first two thresholds, give none; of
// two rows with the same threshold the later wins.
#include <functional>
#include <memory>
#include <vector>

namespace Tarnvale::Cfg {

/// The row for `value`, by the rule above; `threshold` reads a row's threshold (an accessor such
/// as &CardRewardCfg::Stage).
template <class Row, class Threshold>
std::shared_ptr<Row> StageRow(const std::vector<std::shared_ptr<Row>>& rows, Threshold threshold, double value) {
  std::shared_ptr<Row> answer;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const double low = static_cast<double>(std::invoke(threshold, *rows[i]));
    const double high = static_cast<double>(std::invoke(threshold, *rows[i + 1]));
    if (low <= value && value < high) return rows[i];
    if (value >= high) answer = rows[i + 1];
  }
  return answer;
}

}  // namespace Tarnvale::Cfg
