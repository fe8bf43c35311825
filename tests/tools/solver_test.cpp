/*
 * Checks that the solver finds shortest pour sequences, recognises boards without a solution,
 * stops at its work limit and refuses malformed boards. Its answers are compared with hand-counted
 * lengths and with a simple breadth-first search, and its pours are replayed through ApplyPour.
 * Both the search and the replay rest on that one rule, so the pour rule has its own table of
 * cases at the end.
 */
#include "tools/lib/puzzle/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>

namespace tools {
namespace {

// Replays the pours with the plain rule; true when every pour is allowed and the level ends solved.
bool Replays(Bottles bottles, const std::vector<Pour>& pours) {
  // The board is passed by value, so the caller's level is still untouched for later checks.
  for (const Pour& pour : pours) {
    if (!ApplyPour(bottles, pour)) return false;
  }
  return IsSolved(bottles);
}

// Plain breadth-first search on the readable form: the reference for the shortest length, -1 if none.
int ShortestByBreadthFirst(const Bottles& start) {
  // Maps each board reached to the number of pours that led to it, and also keeps a board from
  // being queued twice.
  std::map<Bottles, int> seen{{start, 0}};
  std::deque<Bottles> queue{start};
  while (!queue.empty()) {
    // Has to be a copy, since pop_front destroys the element.
    const Bottles board = queue.front();
    queue.pop_front();
    const int moves = seen[board];
    // Boards leave the queue in order of their pour count, so the first solved one has the
    // shortest length.
    if (IsSolved(board)) return moves;
    for (int from = 0; from < static_cast<int>(board.size()); ++from) {
      for (int to = 0; to < static_cast<int>(board.size()); ++to) {
        Bottles next = board;
        // A refused pour, such as a bottle onto itself, ends the test before `emplace`. The insert
        // succeeds just for a board not seen before, and such a board is queued.
        if (ApplyPour(next, {from, to}) && seen.emplace(next, moves + 1).second) queue.push_back(next);
      }
    }
  }
  return -1;
}

struct HandLevel {
  const char* name;
  Bottles bottles;
  int shortest;  // -1: no solution
};

TEST(SolverTest, FindsTheShortestSequenceOfHandLevels) {
  // Lengths are counted by hand. For "swapped halves", bottle 0 pours its 1s into bottle 2, bottle
  // 1 its 0s onto bottle 0, and bottle 1 its 1s onto bottle 2: three pours. In "too few layers of
  // a colour" two layers can be gathered but do not fill a bottle, so there is no solution.
  const HandLevel cases[] = {
      {"tutorial", {{0, 0}, {0, 0}}, 1},
      {"already solved", {{0, 0, 0, 0}, {}, {1, 1, 1, 1}}, 0},
      {"swapped halves", {{0, 0, 1, 1}, {1, 1, 0, 0}, {}, {}}, 3},
      {"partial pour is a trap", {{1, 1, 1}, {0, 1}, {0, 0, 0}}, 2},
      {"one empty bottle", {{0, 1, 1, 1}, {1, 0, 0, 0}, {}}, 3},
      {"no move at all", {{0, 1, 0, 1}, {1, 0, 1, 0}}, -1},
      {"too few layers of a colour", {{0, 1}, {1, 0}, {}}, -1},
  };
  for (const HandLevel& level : cases) {
    SCOPED_TRACE(level.name);
    const Solution solution = Solve(level.bottles);
    // A board without a solution is a normal answer and not an error, so `error` stays empty for
    // it too.
    EXPECT_TRUE(solution.error.empty());
    EXPECT_EQ(solution.solved, level.shortest >= 0);
    if (!solution.solved) continue;
    EXPECT_EQ(static_cast<int>(solution.pours.size()), level.shortest);
    EXPECT_TRUE(Replays(level.bottles, solution.pours));
  }
}

// Random small levels, some with one empty bottle so that a few have no solution.
std::vector<Bottles> SmallRandomLevels() {
  // The fixed seed gives the same levels on each run with one standard library; std::shuffle may
  // use the numbers differently in another.
  std::mt19937 random(17);
  std::vector<Bottles> levels;
  for (int i = 0; i < 40; ++i) {
    const int colours = 2 + i % 2;
    std::vector<int> layers;
    for (int c = 0; c < colours; ++c) layers.insert(layers.end(), 4, c);
    std::shuffle(layers.begin(), layers.end(), random);
    Bottles bottles;
    // Cuts the shuffled layers into full bottles of four: three colours give 12 layers and three
    // bottles.
    for (size_t k = 0; k < layers.size(); k += 4) bottles.emplace_back(layers.begin() + k, layers.begin() + k + 4);
    // Growing the vector appends empty bottles, one for every third level and two for the others.
    bottles.resize(bottles.size() + (i % 3 == 0 ? 1 : 2));
    levels.push_back(bottles);
  }
  return levels;
}

TEST(SolverTest, MatchesBreadthFirstSearchOnRandomSmallLevels) {
  int unsolvable = 0;
  for (const Bottles& level : SmallRandomLevels()) {
    const int shortest = ShortestByBreadthFirst(level);
    const Solution solution = Solve(level);
    ASSERT_EQ(solution.solved, shortest >= 0);
    unsolvable += shortest < 0;
    if (!solution.solved) continue;
    EXPECT_EQ(static_cast<int>(solution.pours.size()), shortest);
    EXPECT_TRUE(Replays(level, solution.pours));
  }
  EXPECT_GT(unsolvable, 0) << "the sample should hold a level without a solution";
}

TEST(SolverTest, BottleOrderDoesNotChangeTheAnswer) {
  Bottles level = {{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {}, {}};
  const size_t length = Solve(level).pours.size();
  // next_permutation counts upwards and returns false after the last order, so starting from the
  // sorted one visits them all. The two empty bottles are equal, which leaves 5!/2 = 60 orders.
  std::sort(level.begin(), level.end());
  do {
    const Solution solution = Solve(level);
    ASSERT_TRUE(solution.solved);
    EXPECT_EQ(solution.pours.size(), length);
    EXPECT_TRUE(Replays(level, solution.pours));
  } while (std::next_permutation(level.begin(), level.end()));
}

TEST(SolverTest, GivesUpAtTheWorkLimit) {
  // The search stops after exactly three expanded boards. Unsolved then means that it gave up, not
  // that no solution exists.
  const Solution solution = Solve({{0, 1, 0, 1}, {1, 0, 1, 0}, {2, 3, 2, 3}, {3, 2, 3, 2}, {}}, {.maxExpanded = 3});
  EXPECT_FALSE(solution.solved);
  EXPECT_EQ(solution.expanded, 3u);
}

TEST(SolverTest, RefusesBoardsOutsideTheFormat) {
  // No bottles, fifteen bottles, five layers in a bottle, and colours 15 and -1. Unlike a board
  // without a solution, these must come back with an error text.
  const Bottles cases[] = {
      {},
      Bottles(15),
      {{0, 0, 0, 0, 0}},
      {{15}},
      {{-1}},
  };
  for (const Bottles& bottles : cases) {
    const Solution solution = Solve(bottles);
    EXPECT_FALSE(solution.solved);
    EXPECT_FALSE(solution.error.empty());
  }
}

TEST(PourRuleTest, MovesTheTopRunAsFarAsItFits) {
  struct Case {
    const char* name;
    Bottles before;
    Pour pour;
    bool allowed;
    Bottles after;
  };
  // The last number of a bottle is its top. In the second case three 1s are on top but the target
  // has one free slot, so one layer moves and two stay. "full source" is refused because the
  // bottle is complete; a full bottle of mixed colours may pour.
  const Case cases[] = {
      {"onto an empty bottle", {{0, 1, 1}, {}}, {0, 1}, true, {{0}, {1, 1}}},
      {"run of three into one free slot", {{0, 1, 1, 1}, {2, 2, 1}}, {0, 1}, true, {{0, 1, 1}, {2, 2, 1, 1}}},
      {"other top colour", {{0, 1}, {0}}, {0, 1}, false, {{0, 1}, {0}}},
      {"target holds four", {{1}, {0, 1, 0, 1}}, {0, 1}, false, {{1}, {0, 1, 0, 1}}},
      {"full source", {{1, 1, 1, 1}, {}}, {0, 1}, false, {{1, 1, 1, 1}, {}}},
      {"empty source", {{}, {0}}, {0, 1}, false, {{}, {0}}},
      {"onto itself", {{0}, {}}, {0, 0}, false, {{0}, {}}},
      {"no such bottle", {{0}, {}}, {0, 2}, false, {{0}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bottles bottles = c.before;
    EXPECT_EQ(ApplyPour(bottles, c.pour), c.allowed);
    // Compared after refused pours too, which have to leave the board unchanged.
    EXPECT_EQ(bottles, c.after);
  }
}

}  // namespace
}  // namespace tools
