#pragma once
// The rules every bottle shares, whatever a layer is stored as (a palette index on the board, a
// colour in the pour prototype): slots bottom first, `count` of them holding layers.
#include <array>
#include <cstddef>

namespace layer_rules {

constexpr int kSlots = 4;

/// How many layers from the top down share the top layer's value; 0 for an empty bottle.
template <class Slot, std::size_t N>
int TopRun(const std::array<Slot, N>& slots, int count) {
  if (count <= 0) return 0;
  const int top = count < static_cast<int>(N) ? count : static_cast<int>(N);
  int run = 1;
  for (int i = top - 1; i > 0 && slots[static_cast<std::size_t>(i - 1)] == slots[static_cast<std::size_t>(i)]; --i) ++run;
  return run;
}

/// The tilt entry of a pour that moves `moved` of `count` layers: 3 minus the layers that stay.
constexpr int TiltEntry(int moved, int count) { return moved - count + 3; }

/// Whether a bottle of `count` layers topped by `top` takes a layer of `offered`: it is empty, or
/// not full and shows that value on top.
template <class Slot>
bool TakesLayer(int count, const Slot& top, const Slot& offered) {
  if (count == 0) return true;
  return count != kSlots && offered == top;
}

}  // namespace layer_rules
