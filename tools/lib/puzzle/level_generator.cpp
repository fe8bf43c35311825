#include "tools/lib/puzzle/level_generator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "tools/lib/sequence.h"

namespace tools {
namespace {

// First level of each colour count from 2 to 12: two levels of two colours, then ever longer stretches.
constexpr std::array<int, 11> kFirstLevelOfColours = {2, 4, 8, 14, 22, 32, 45, 65, 95, 135, 190};
constexpr int kMaxAttempts = 1000;

// Every colour four times, shuffled into full bottles, none of which holds a single colour.
Bottles ShuffledBottles(Sequence& sequence, int colours) {
  std::vector<int> layers;
  for (int c = 0; c < colours; ++c) layers.insert(layers.end(), kSlots, c);
  for (size_t i = layers.size() - 1; i > 0; --i) std::swap(layers[i], layers[sequence.Below(i + 1)]);
  Bottles bottles;
  for (size_t i = 0; i < layers.size(); i += kSlots) bottles.emplace_back(layers.begin() + i, layers.begin() + i + kSlots);
  return bottles;
}

bool HasSingleColourBottle(const Bottles& bottles) {
  return std::any_of(bottles.begin(), bottles.end(), [](const std::vector<int>& b) {
    return !b.empty() && std::all_of(b.begin(), b.end(), [&](int c) { return c == b[0]; });
  });
}

}  // namespace

int ColoursForLevel(int no) {
  if (no <= 1) return 1;
  int colours = 1;
  for (int first : kFirstLevelOfColours) {
    if (no >= first) ++colours;
  }
  return colours;
}

std::optional<Level> GenerateLevel(uint64_t seed, int no) {
  // Pour bottle 0 into bottle 1 and the level is won: the tutorial's select-then-pour.
  if (no == 1) return Level{1, {{0, 0}, {0, 0}}};
  Sequence sequence(seed ^ (static_cast<uint64_t>(no) * 0xD1B54A32D192ED03ull));
  const int colours = ColoursForLevel(no);
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    Bottles bottles = ShuffledBottles(sequence, colours);
    if (HasSingleColourBottle(bottles)) continue;
    bottles.resize(bottles.size() + kEmptyBottles);
    if (Solve(bottles, kLevelSolveOptions).solved) return Level{no, std::move(bottles)};
  }
  return std::nullopt;
}

std::optional<std::vector<Level>> GenerateLevelList(uint64_t seed, int count) {
  std::vector<Level> levels;
  for (int no = 1; no <= count; ++no) {
    std::optional<Level> level = GenerateLevel(seed, no);
    if (!level) return std::nullopt;
    levels.push_back(std::move(*level));
  }
  return levels;
}

}  // namespace tools
