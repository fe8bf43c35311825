#pragma once
// Weighted draws of config rows: each qualifying row is drawn with the chance of its weight among
// them. Rows can be limited to a group, switched off, kept out unless special rows are asked for,
// and a series without repeats leaves out the rows drawn before, together with the rows a drawn row
// excludes. Draws give row keys; the caller looks the rows up. Holds no state between draws. Main
// thread only.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/abstract_config.h"
#include "framework/core/config_mgr.h"
#include "framework/core/i_random_cfg.h"

/// A config row type RandomMgr can draw.
template <class T>
concept RandomRecord = ConfigRecord<T> && std::derived_from<T, IRandomCfg>;

/// Weighted draws of config rows (see the file's head).
class RandomMgr {
 public:
  /// A uniform float from 0 to 1, both ends included.
  using UniformSource = std::function<float()>;

  /// The draw of the run, over the built-in tables and the engine's shared generator.
  static RandomMgr& Instance();

  RandomMgr(ConfigMgr& tables, UniformSource uniform);
  RandomMgr(const RandomMgr&) = delete;
  RandomMgr& operator=(const RandomMgr&) = delete;

  /// `times` draws from `group` (below 0: every group) of the table (T's when no name is given).
  /// Without `canRepeat` no key comes twice and none of `excludeArray`; with it the exclusion list
  /// is ignored. The keys come in the order drawn; fewer than `times` once the candidates run out.
  template <RandomRecord T>
  std::vector<int> RangeInternal(int group, int times, bool canRepeat, bool includeSpecial,
                                 std::vector<int> excludeArray = {}, std::string_view tableName = {}) {
    std::vector<int> drawn;
    if (times <= 0) {
      LogNoTimes();
      return drawn;
    }
    if (canRepeat) excludeArray.clear();
    // One pass per draw of the series, each over a fresh listing of the table.
    for (int left = times; left > 0; --left) {
      std::vector<std::shared_ptr<T>> candidates = Candidates<T>(group, includeSpecial, excludeArray, tableName);
      if (candidates.empty()) {
        LogOutOfCandidates(group, left);
        break;
      }
      std::vector<int> weights;
      weights.reserve(candidates.size());
      for (const std::shared_ptr<T>& row : candidates) weights.push_back(row->Weight());
      const std::optional<size_t> pick = PickByWeight(weights);
      if (!pick) {
        // Nothing has a chance, and the rest of the series would list the same rows.
        if (TotalWeight(weights) <= 0) break;
        continue;  // u came out exactly 1: this draw gives nothing, the series goes on
      }
      const T& chosen = *candidates[*pick];
      drawn.push_back(chosen.Key());
      if (canRepeat) continue;
      excludeArray.push_back(chosen.Key());
      for (size_t i = 0; i < candidates.size(); ++i) {
        if (i != *pick && candidates[i]->ExtraExcludeCondition(chosen)) excludeArray.push_back(candidates[i]->Key());
      }
    }
    return drawn;
  }

  /// A series of draws with no exclusion list of the caller's.
  template <RandomRecord T>
  std::vector<int> Range(int group, int times, bool canRepeat, bool includeSpecial, std::string_view tableName = {}) {
    return RangeInternal<T>(group, times, canRepeat, includeSpecial, {}, tableName);
  }

  /// One draw from `group` that never gives a key of `excludeArray`; none when nothing can be drawn.
  template <RandomRecord T>
  std::optional<int> Range(int group, const std::vector<int>& excludeArray, bool includeSpecial,
                           std::string_view tableName = {}) {
    return First(RangeInternal<T>(group, 1, false, includeSpecial, excludeArray, tableName));
  }

  /// One draw among the rows whose keys `includeArray` holds, from any group; none when nothing can
  /// be drawn.
  template <RandomRecord T>
  std::optional<int> Range(const std::vector<int>& includeArray, bool includeSpecial, std::string_view tableName = {}) {
    std::vector<int> excluded;
    for (const std::shared_ptr<T>& row : tables_.GetAllConfig<T>(tableName)) {
      if (!Holds(includeArray, row->Key())) excluded.push_back(row->Key());
    }
    return First(RangeInternal<T>(kAnyGroup, 1, false, includeSpecial, std::move(excluded), tableName));
  }

 private:
  static constexpr int kAnyGroup = -1;

  // The drawable rows of one draw, in table order.
  template <RandomRecord T>
  std::vector<std::shared_ptr<T>> Candidates(int group, bool includeSpecial, const std::vector<int>& excludeArray,
                                             std::string_view tableName) {
    std::vector<std::shared_ptr<T>> rows = tables_.GetAllConfig<T>(tableName);
    std::erase_if(rows, [&](const std::shared_ptr<T>& row) {
      return !row->IsEffective() || (group >= 0 && row->Group() != group) || (row->IsSpecial() && !includeSpecial) ||
             Holds(excludeArray, row->Key());
    });
    return rows;
  }

  // The index drawn with the chance of its weight (a negative weight counts as none); none when no
  // weight is above 0.
  std::optional<size_t> PickByWeight(const std::vector<int>& weights) const;
  static std::int64_t TotalWeight(const std::vector<int>& weights);
  static bool Holds(const std::vector<int>& keys, int key);
  static std::optional<int> First(const std::vector<int>& keys);
  static void LogNoTimes();
  static void LogOutOfCandidates(int group, int times);

  ConfigMgr& tables_;
  UniformSource uniform_;
};
