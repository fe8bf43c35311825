#include "tools/lib/puzzle/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <queue>

namespace tools {
namespace {

// A bottle is 16 bits: four nibbles, slot 0 lowest, each colour index + 1, 0 for an empty slot.
using Code = uint16_t;
constexpr size_t kCodes = 1u << 16;

struct CodeInfo {
  uint8_t count = 0;   // layers
  uint8_t top = 0;     // nibble of the top layer
  uint8_t run = 0;     // layers of the top colour from the top down
  uint8_t runs = 0;    // colour runs from bottom to top
  uint8_t bottom = 0;  // nibble of the bottom layer
  bool full = false;   // four layers of one colour
};

const std::array<CodeInfo, kCodes>& Infos() {
  static const std::array<CodeInfo, kCodes> table = [] {
    std::array<CodeInfo, kCodes> infos{};
    for (size_t code = 0; code < kCodes; ++code) {
      CodeInfo& info = infos[code];
      for (int slot = 0; slot < kSlots; ++slot) {
        const auto nibble = static_cast<uint8_t>((code >> (4 * slot)) & 0xF);
        if (nibble == 0) break;
        if (info.count == 0 || nibble != info.top) {
          ++info.runs;
          info.run = 0;
        }
        info.top = nibble;
        ++info.run;
        ++info.count;
      }
      info.bottom = static_cast<uint8_t>(code & 0xF);
      info.full = info.count == kSlots && info.runs == 1;
    }
    return infos;
  }();
  return table;
}

struct Board {
  std::array<Code, kMaxBottles> codes{};
};

Board Canonical(const Board& board, size_t n) {
  Board sorted = board;
  std::sort(sorted.codes.begin(), sorted.codes.begin() + static_cast<std::ptrdiff_t>(std::min(n, sorted.codes.size())));
  return sorted;
}

uint64_t Hash(const Board& canonical) {
  uint64_t words[4] = {};
  std::memcpy(words, canonical.codes.data(), sizeof(canonical.codes));
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint64_t w : words) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
  }
  return h ^ (h >> 31);
}

bool Solved(const Board& board, size_t n) {
  const auto& infos = Infos();
  for (size_t i = 0; i < n; ++i) {
    const CodeInfo& info = infos[board.codes[i]];
    if (info.count != 0 && !info.full) return false;
  }
  return true;
}

// A lower bound of the pours left: each colour run above a bottle's bottom run must leave its bottle
// once, and of the bottles whose bottom run has one colour, all but one must be emptied. One pour
// lowers this sum by at most one.
int LowerBound(const Board& board, size_t n) {
  const auto& infos = Infos();
  std::array<bool, 16> bottomSeen{};
  int bound = 0;
  for (size_t i = 0; i < n; ++i) {
    const CodeInfo& info = infos[board.codes[i]];
    if (info.count == 0) continue;
    bound += info.runs - 1;
    if (bottomSeen[info.bottom]) ++bound;
    bottomSeen[info.bottom] = true;
  }
  return bound;
}

struct Node {
  Board board;  // in the level's bottle order, so the moves read as board positions
  uint32_t parent = 0;
  uint16_t moves = 0;
  uint8_t from = 0;
  uint8_t to = 0;
  bool superseded = false;  // a shorter way to the same state was found later
};

// Open addressing from canonical state to node; the stored hash spares most key comparisons.
class StateTable {
 public:
  explicit StateTable(size_t n) : n_(n), slots_(1u << 12) {}

  // The node index of the state, or kNone; `slot` receives where it is or would go.
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t Find(const std::vector<Node>& nodes, const Board& canonical, uint64_t hash, size_t& slot) const {
    const size_t mask = slots_.size() - 1;
    for (slot = hash & mask;; slot = (slot + 1) & mask) {
      const Slot& s = slots_[slot];
      if (s.node == kNone) return kNone;
      if (s.hash == hash && Canonical(nodes[s.node].board, n_).codes == canonical.codes) return s.node;
    }
  }

  void Set(size_t slot, uint64_t hash, uint32_t node) {
    if (slots_[slot].node == kNone) ++used_;
    slots_[slot] = {hash, node};
  }

  bool NeedsGrowth() const { return used_ * 2 > slots_.size(); }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.node == kNone) continue;
      size_t slot = s.hash & mask;
      while (slots_[slot].node != kNone) slot = (slot + 1) & mask;
      slots_[slot] = s;
    }
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t node = kNone;
  };
  size_t n_;
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

struct OpenEntry {
  double f;
  int bound;
  uint32_t node;
  // The queue's top is the smallest f, then the smallest bound (nearest the goal).
  bool operator<(const OpenEntry& other) const {
    return f != other.f ? f > other.f : bound > other.bound;
  }
};

Board Pack(const Bottles& bottles) {
  Board board;
  for (size_t i = 0; i < bottles.size(); ++i) {
    for (size_t slot = 0; slot < bottles[i].size(); ++slot) {
      board.codes[i] = static_cast<Code>(board.codes[i] | ((bottles[i][slot] + 1) << (4 * slot)));
    }
  }
  return board;
}

// The board after pouring `from` onto `to`, when the rule allows it.
bool PourCodes(const Board& board, size_t from, size_t to, Board& out) {
  const auto& infos = Infos();
  const CodeInfo& source = infos[board.codes[from]];
  const CodeInfo& target = infos[board.codes[to]];
  if (source.count == 0 || source.full || target.count == kSlots) return false;
  if (target.count != 0 && target.top != source.top) return false;
  const int moved = std::min<int>(source.run, kSlots - target.count);
  const int left = source.count - moved;
  out = board;
  out.codes[from] = static_cast<Code>(board.codes[from] & ((1u << (4 * left)) - 1));
  for (int k = 0; k < moved; ++k) {
    out.codes[to] = static_cast<Code>(out.codes[to] | (source.top << (4 * (target.count + k))));
  }
  return true;
}

std::vector<Pour> PathTo(const std::vector<Node>& nodes, uint32_t last, Pour final) {
  std::vector<Pour> pours{final};
  for (uint32_t i = last; i != 0; i = nodes[i].parent) pours.push_back({nodes[i].from, nodes[i].to});
  std::reverse(pours.begin(), pours.end());
  return pours;
}

}  // namespace

Solution Solve(const Bottles& bottles, const SolveOptions& options) {
  Solution solution;
  solution.error = CheckBottles(bottles);
  if (!solution.error.empty()) return solution;
  if (IsSolved(bottles)) {
    solution.solved = true;
    return solution;
  }

  const size_t n = bottles.size();
  const auto& infos = Infos();
  std::vector<Node> nodes{{Pack(bottles), 0, 0, 0, 0, false}};
  StateTable table(n);
  std::priority_queue<OpenEntry> open;
  {
    const Board canonical = Canonical(nodes[0].board, n);
    const uint64_t hash = Hash(canonical);
    size_t slot = 0;
    table.Find(nodes, canonical, hash, slot);
    table.Set(slot, hash, 0);
    open.push({0.0, LowerBound(nodes[0].board, n), 0});
  }

  while (!open.empty() && solution.expanded < options.maxExpanded) {
    const uint32_t current = open.top().node;
    open.pop();
    if (nodes[current].superseded) continue;
    ++solution.expanded;
    const Board board = nodes[current].board;
    const auto moves = static_cast<uint16_t>(nodes[current].moves + 1);

    bool triedEmptyTarget = false;
    for (size_t to = 0; to < n; ++to) {
      const bool emptyTarget = board.codes[to] == 0;
      // Every empty bottle gives the same canonical state; try one.
      if (emptyTarget && triedEmptyTarget) continue;
      triedEmptyTarget = triedEmptyTarget || emptyTarget;
      for (size_t from = 0; from < n; ++from) {
        if (from == to) continue;
        // Moving a bottle of one run into an empty one only reorders the board.
        if (emptyTarget && infos[board.codes[from]].runs == 1) continue;
        Board next;
        if (!PourCodes(board, from, to, next)) continue;
        const Pour pour{static_cast<int>(from), static_cast<int>(to)};
        if (Solved(next, n)) {
          solution.solved = true;
          solution.pours = PathTo(nodes, current, pour);
          return solution;
        }
        const Board canonical = Canonical(next, n);
        const uint64_t hash = Hash(canonical);
        size_t slot = 0;
        const uint32_t known = table.Find(nodes, canonical, hash, slot);
        if (known != StateTable::kNone) {
          if (nodes[known].moves <= moves) continue;
          nodes[known].superseded = true;
        }
        const auto index = static_cast<uint32_t>(nodes.size());
        nodes.push_back({next, current, moves, static_cast<uint8_t>(from), static_cast<uint8_t>(to), false});
        table.Set(slot, hash, index);
        if (table.NeedsGrowth()) table.Grow();
        const int bound = LowerBound(next, n);
        open.push({moves + options.weight * bound, bound, index});
      }
    }
  }
  return solution;
}

}  // namespace tools
