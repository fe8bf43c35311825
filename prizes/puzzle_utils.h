#pragma once
// Small helpers of the prize puzzle: the weighted pick, an in-place shuffle, localised texts and
// child lookups.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "framework/ui/base_view.h"

namespace PrizeGame {

class PuzzleUtils {
 public:
  /// The index whose running weight sum first exceeds a uniform draw over the total; -1 when no
  /// weight is positive (or the draw hits the total exactly).
  static int RandomByWeight(const std::vector<int>& weights);

  /// Shuffles the list in place and returns it.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& arr) {
    for (int i = static_cast<int>(arr.size()) - 1; i >= 0; --i) {
      // r may be 1, so j may equal i: the item stays.
      const int j = static_cast<int>(engine::Random::Shared().Value() * static_cast<float>(i));
      std::swap(arr[static_cast<size_t>(i)], arr[static_cast<size_t>(j)]);
    }
    return arr;
  }

  /// The text of a PuzzleMessageCfg row in the system language; "" when the key has no row.
  static std::string GetMessage(int key);

  /// The child of `go` at the path, or nullptr (logged).
  static engine::GameObject* Find(const engine::GameObject* go, std::string_view url) {
    return BaseView::Find(go, url, false);
  }
  /// That child's component of type T, or nullptr (logged).
  template <class T>
  static T* Find(const engine::GameObject* go, std::string_view url) {
    return BaseView::Find<T>(go, url, false);
  }
};

}  // namespace PrizeGame
