/*
 * Supplies the parts of a draw that do not depend on the row type. RangeInternal collects the
 * candidates' weights, PickByWeight turns one uniform number into an index among them, and the
 * caller maps that index back to a row.
 */
#include "framework/core/random_mgr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

RandomMgr& RandomMgr::Instance() {
  static RandomMgr instance(ConfigMgr::Instance(), [] { return engine::Random::Shared().Value(); });
  return instance;
}

// The tables are held by reference and must outlive this object.
RandomMgr::RandomMgr(ConfigMgr& tables, UniformSource uniform) : tables_(tables), uniform_(std::move(uniform)) {}

// Summed in 64 bits, so large int weights do not overflow. Negative weights count as 0 here and in
// PickByWeight; the two must agree.
std::int64_t RandomMgr::TotalWeight(const std::vector<int>& weights) {
  std::int64_t total = 0;
  for (int weight : weights) total += std::max(weight, 0);
  return total;
}

std::optional<size_t> RandomMgr::PickByWeight(const std::vector<int>& weights) const {
  const std::int64_t total = TotalWeight(weights);
  if (total <= 0) return std::nullopt;
  const double u = std::clamp(static_cast<double>(uniform_()), 0.0, 1.0);
  // u = 1 lands just past the last weight, so it draws nothing.
  const auto r = static_cast<std::int64_t>(std::floor(u * static_cast<double>(total)));
  // With weights 2, 0, 3 and u = 0.5, r is 2 and the running sums are 2, 2, 5, so index 2 is
  // drawn. The strict comparison keeps a zero weight from being picked.
  std::int64_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += std::max(weights[i], 0);
    if (sum > r) return i;
  }
  return std::nullopt;
}

bool RandomMgr::Holds(const std::vector<int>& keys, int key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<int> RandomMgr::First(const std::vector<int>& keys) {
  if (keys.empty()) return std::nullopt;
  return keys.front();
}

void RandomMgr::LogNoTimes() { engine::Log::Error("抽奖次数不能为0"); }

void RandomMgr::LogOutOfCandidates(int group, int times) {
  engine::Log::Error(engine::Format("已经没有物品可抽: group = {0}, times = {1}", group, times));
}
