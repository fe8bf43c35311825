// The board's rules on plain data: when a level ends, which full bottles earn energy, when a pour
// will open the progress reward, and the undo stack.
#include "game/puzzle/board.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets the colours and the count but does not derive the top values, so the results expected below
// must hold without them. The 7 left in the unused slots can match a real layer, which one row of
// the end test uses on purpose.
BottleSlots Bottle(std::vector<int> layers) {
  BottleSlots b;
  b.colorIndexs = {7, 7, 7, 7};  // leftovers above the layers must not count
  for (size_t i = 0; i < layers.size(); ++i) b.colorIndexs[i] = layers[i];
  b.numberOfColorsInBottle = static_cast<int>(layers.size());
  return b;
}

// The pointers refer to the elements of the given vector, so it must outlive the views and must
// not grow or shrink while they are in use.
std::vector<const BottleSlots*> Views(const std::vector<BottleSlots>& bottles) {
  std::vector<const BottleSlots*> views;
  for (const BottleSlots& b : bottles) views.push_back(&b);
  return views;
}

// Both live for the whole program, so the tables below can keep plain pointers to them.
const BottleSlots kFull = Bottle({2, 2, 2, 2});
const BottleSlots kMixed = Bottle({1, 2, 1, 2});

// An empty bottle lets the level end but does not count as full, so {1, 1, 1, 1}, {2, 2, 2, 2} and
// {} end with two full. In {7, 7, 7} the fourth slot also holds a 7, but the count of three keeps
// the bottle unfinished. A board without bottles has nothing unsorted and ends.
TEST(BoardEnd, EndsWhenEveryBottleIsEmptyOrFullOfOneColour) {
  const struct {
    const char* board;
    std::vector<std::vector<int>> bottles;
    bool ended;
    int full;
  } cases[] = {
      {"every bottle sorted or empty", {{1, 1, 1, 1}, {2, 2, 2, 2}, {}}, true, 2},
      {"no bottle at all", {}, true, 0},
      {"only empty bottles", {{}, {}}, true, 0},
      {"two of one colour and two empty slots", {{1, 1, 1, 1}, {2, 2}}, false, 1},
      {"four layers of two colours", {{1, 1, 1, 2}, {}}, false, 0},
      {"three of one colour, the leftover above matching", {{7, 7, 7}}, false, 0},
      {"one mixed bottle among sorted ones", {{3, 3, 3, 3}, {1, 2, 1, 2}, {4, 4, 4, 4}}, false, 2},
  };
  for (const auto& c : cases) {
    std::vector<BottleSlots> bottles;
    // All bottles are added before Views takes their addresses, since a later push_back could move
    // them.
    for (const std::vector<int>& layers : c.bottles) bottles.push_back(Bottle(layers));
    EXPECT_EQ(board::IsEnd(Views(bottles)), c.ended) << c.board;
    EXPECT_EQ(board::FullCount(Views(bottles)), c.full) << c.board;
  }
}

// The stored state holds the cash mode flag, the energy and the highest number of full bottles
// already counted. A pour earns only if its target is full and the present count exceeds that
// high. This keeps undo and restart from paying twice: with 2 stored, reaching 1 again earns
// nothing and reaching 3 does.
TEST(BoardEnergy, OnlyANewHighOfFullBottlesInCashModeEarns) {
  const struct {
    const char* story;
    board::EnergyState stored;
    const BottleSlots* target;
    int fullCount;
    // This is the new high and not a gain: two bottles finished together give 2 in a single
    // result.
    std::optional<int> counted;  // what is stored when energy is earned
  } cases[] = {
      {"the first full bottle of the level", {true, 0, 0}, &kFull, 1, 1},
      {"the same bottle filled again after an undo", {true, 30, 1}, &kFull, 1, std::nullopt},
      {"a second full bottle", {true, 30, 1}, &kFull, 2, 2},
      {"after a restart, below the count reached before", {true, 60, 2}, &kFull, 1, std::nullopt},
      {"after a restart, a third full bottle", {true, 60, 2}, &kFull, 3, 3},
      {"two pours ended at once: both bottles count, once", {true, 0, 0}, &kFull, 2, 2},
      {"the target is not full, though others are", {true, 0, 0}, &kMixed, 3, std::nullopt},
      {"coin mode never earns", {false, 0, 0}, &kFull, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(board::EnergyEarned(c.stored, *c.target, c.fullCount), c.counted) << c.story;
  }
}

// The rows bound the energy of one bottle: 70 must reach 100 and 40 must not, so it is at least 30
// and below 60. Having 90 is not enough when the pour earns nothing, and a pour that ends the
// level does not open the reward either.
TEST(BoardEnergy, APourOpensTheProgressRewardWhenItsEnergyReachesTheReward) {
  const struct {
    const char* story;
    board::EnergyState stored;
    bool levelEnded;
    int fullCount;
    bool opens;
  } cases[] = {
      {"70 energy and a new full bottle reach 100", {true, 70, 0}, false, 1, true},
      {"90 energy pass 100", {true, 90, 0}, false, 1, true},
      {"40 energy stay below", {true, 40, 0}, false, 1, false},
      {"the bottle was counted before", {true, 90, 1}, false, 1, false},
      {"the level ends with this pour", {true, 90, 0}, true, 1, false},
      {"coin mode", {false, 90, 0}, false, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(board::OpensProgressReward(c.stored, c.levelEnded, kFull, c.fullCount), c.opens) << c.story;
  }
  EXPECT_FALSE(board::OpensProgressReward({true, 90, 0}, false, kMixed, 1)) << "a target that is not full earns nothing";
}

// The two pours use different bottle numbers and counts, so a wrong order or a mixed-up source and
// target would show.
TEST(BoardUndo, StepsComeBackNewestFirstAsTheyWereBeforeEachPour) {
  board::UndoStack stack;
  EXPECT_FALSE(stack.Pop()) << "undo with nothing poured does nothing";

  BottleSlots source = Bottle({1, 2, 2});
  BottleSlots target = Bottle({2});
  // The step is pushed before the bottles change, because the record is the state to go back to.
  stack.Push(0, 1, source, target);
  source.colorIndexs = {5, 5, 5, 5};  // later pours must not reach the copy
  source.numberOfColorsInBottle = 1;
  // Both bottles are temporaries that end with this statement, so the stack has to hold its own
  // copies.
  stack.Push(1, 2, Bottle({3, 3}), Bottle({}));
  ASSERT_EQ(stack.size(), 2u);

  const std::optional<UndoRecord> second = stack.Pop();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->source, 1);
  EXPECT_EQ(second->target, 2);
  EXPECT_EQ(second->sourceCount, 2);
  EXPECT_EQ(second->targetCount, 0);

  const std::optional<UndoRecord> first = stack.Pop();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->source, 0);
  EXPECT_EQ(first->target, 1);
  // All four slots come back, including the leftover 7 above the three live layers.
  EXPECT_EQ(first->sourceColors, (std::array<int, 4>{1, 2, 2, 7})) << "the source as it was, not as it is now";
  EXPECT_EQ(first->sourceCount, 3);
  EXPECT_EQ(first->targetColors, (std::array<int, 4>{2, 7, 7, 7}));
  EXPECT_EQ(first->targetCount, 1);
  EXPECT_TRUE(stack.empty());
  // Popping the last step leaves the stack usable, and a further undo again gives no record.
  EXPECT_FALSE(stack.Pop());
}

}  // namespace
