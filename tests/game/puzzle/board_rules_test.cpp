// The board's rules on plain data: which list level a stored level plays, where bottles stand, the
// top run, the pour rule and the mystery cover rule.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/puzzle/board_layout.h"
#include "game/puzzle/bottle_slots.h"
#include "game/puzzle/level_mapping.h"
#include "game/puzzle/pour_rule.h"

namespace {

// Builds a bottle from layers listed bottom to top and then derives its top values, so a test can
// read the top colour, run and rotation index at once. The count is the number of layers given, so
// every 9 above them lies outside the live part. Give at most four layers, one for each slot.
BottleSlots Bottle(std::vector<int> layers) {
  BottleSlots b;
  b.colorIndexs = {9, 9, 9, 9};  // leftovers above the layers must not count
  for (size_t i = 0; i < layers.size(); ++i) b.colorIndexs[i] = layers[i];
  b.numberOfColorsInBottle = static_cast<int>(layers.size());
  b.UpdateTopColorValues();
  return b;
}

// Levels 1 to 400 play themselves, and later ones come back to 101 to 400. A plain cycle of 300
// does not satisfy the table: 401 and 701 are 300 apart, yet they play 101 and 102. The mystery
// flag follows the stored level and not the list level: 401 and 1000 both play 101, but only 1000,
// a multiple of five, is a mystery level.
TEST(LevelMapping, StoredLevelsPlayTheListThenCycleThroughItsLaterPart) {
  const struct {
    int stored, list;
    bool mystery;
  } cases[] = {{1, 1, false},     {5, 5, true},       {400, 400, true},   {401, 101, false},
               {405, 105, true},  {700, 400, true},   {701, 102, false},  {999, 400, false},
               {1000, 101, true}, {1001, 102, false}, {1300, 101, true},  {1299, 400, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ListLevelOf(c.stored), c.list) << "stored level " << c.stored;
    EXPECT_EQ(IsMysteryLevel(c.stored), c.mystery) << "stored level " << c.stored;
  }
}

// The widths in the table equal the gaps of the longest row plus 2.5. For 7 bottles the lower row
// has four, so 3 * 3.24 + 2.5 = 12.22, while a single bottle has no gap and gets 2.5. The two rows
// with 4 bottles differ only in skin, which changes the spacing from 2.86 to 3.28.
TEST(BoardLayout, SpacingRowsAndViewWidthFollowTheBottleCount) {
  const struct {
    int count, skin;
    float spacing, width;
    int upperRow;  // bottles at y = 2.0 (the rest at -3.4); 0 means one row at y = 0
  } cases[] = {{2, 101, 3.62f, 6.12f, 0},  {4, 101, 2.86f, 11.08f, 0}, {5, 101, 2.48f, 12.42f, 0},
               {6, 101, 3.24f, 8.98f, 3},  {7, 101, 3.24f, 12.22f, 3}, {12, 101, 2.1f, 13.0f, 6},
               {14, 101, 2.1f, 15.1f, 7},  {4, 106, 3.28f, 12.34f, 0}, {1, 101, 4.0f, 2.5f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " bottles of skin " << c.skin);
    const BoardLayout layout = LayOutBottles(c.count, c.skin);
    // This has to stop the test on a mismatch, because the checks below index positions up to the
    // count.
    ASSERT_EQ(static_cast<int>(layout.positions.size()), c.count);
    EXPECT_NEAR(layout.viewWidth, c.width, 1e-3);
    const int rowLength = c.upperRow == 0 ? c.count : c.upperRow;
    // A lone bottle has no neighbour to measure against, so the 4.0 in its table row is never
    // compared.
    if (rowLength > 1) {
      EXPECT_NEAR(layout.positions[1].x - layout.positions[0].x, c.spacing, 1e-3);
    }
    for (int i = 0; i < c.count; ++i) {
      const float y = c.upperRow == 0 ? 0.0f : (i < c.upperRow ? 2.0f : -3.4f);
      EXPECT_FLOAT_EQ(layout.positions[static_cast<size_t>(i)].y, y) << "bottle " << i;
    }
    // Each row is centred on x = 0.
    float upperSum = 0, lowerSum = 0;
    // With a single row upperRow is 0, so every x goes into lowerSum and upperSum stays 0.
    for (int i = 0; i < c.count; ++i) (i < c.upperRow ? upperSum : lowerSum) += layout.positions[static_cast<size_t>(i)].x;
    EXPECT_NEAR(upperSum, 0, 1e-3);
    EXPECT_NEAR(lowerSum, 0, 1e-3);
  }
  EXPECT_TRUE(LayOutBottles(0, 101).positions.empty());
}

TEST(BoardLayout, AnOddCountPutsTheExtraBottleInTheLowerRow) {
  const BoardLayout layout = LayOutBottles(7, 101);
  EXPECT_NEAR(layout.positions[0].x, -3.24f, 1e-3);
  // Index 3 is the first bottle of the lower row. Four bottles centred on 0 start 1.5 gaps to the
  // left: -1.5 * 3.24 = -4.86.
  EXPECT_NEAR(layout.positions[3].x, -4.86f, 1e-3) << "the lower row of four starts further out";
}

// The rotation index is 3 minus the layers below the top run: {1, 2, 2, 2} keeps one layer, which
// gives 2. Full means four layers of one colour, so {1, 2, 1, 2} is not full although no slot is
// free. The row {0, 1, 1} holds colour index 0 as an ordinary layer.
TEST(BottleSlots, TopRunFullAndFinishedFromTheLiveLayersOnly) {
  const struct {
    std::vector<int> layers;
    int top, run, rotation;
    bool full, finished;
  } cases[] = {
      {{2, 2, 2, 2}, 2, 4, 3, true, true},   {{1, 2, 2, 2}, 2, 3, 2, false, false},
      {{2, 1, 2, 2}, 2, 2, 1, false, false}, {{1, 2, 1, 2}, 2, 1, 0, false, false},
      {{3, 3}, 3, 2, 3, false, false},       {{4}, 4, 1, 3, false, false},
      {{0, 1, 1}, 1, 2, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "layers " << ::testing::PrintToString(c.layers));
    const BottleSlots b = Bottle(c.layers);
    EXPECT_EQ(b.topColorIndex, c.top);
    EXPECT_EQ(b.numberOfColorLayers, c.run);
    EXPECT_EQ(b.rotationIndex, c.rotation);
    EXPECT_EQ(b.PD_IsFull(), c.full);
    EXPECT_EQ(b.PD_IsFinish(), c.finished);
  }
  BottleSlots empty = Bottle({5, 5});
  // The count is cleared only after the top values were taken from {5, 5}, so the second update
  // has old values it could overwrite.
  empty.numberOfColorsInBottle = 0;
  empty.UpdateTopColorValues();
  EXPECT_EQ(empty.topColorIndex, 5) << "an empty bottle keeps its last top values";
  EXPECT_TRUE(empty.PD_IsFinish());
}

// A source is refused for its own state before any target is considered. In the activity pair the
// first flag stands for pouring and the second for being filled. Four layers alone do not refuse a
// source: {3, 3, 3, 1} may still pour.
TEST(PourRule, RefusedSourcesAndTargets) {
  const struct {
    const char* what;
    std::vector<int> layers;
    BottleActivity activity;
    SourceRefusal expected;
  } sources[] = {
      {"empty", {}, {}, SourceRefusal::Empty},
      {"being filled", {1}, {false, true}, SourceRefusal::BeingFilled},
      {"pouring", {1, 2}, {true, false}, SourceRefusal::Pouring},
      {"full of one colour", {3, 3, 3, 3}, {}, SourceRefusal::Full},
      {"four mixed layers", {3, 3, 3, 1}, {}, SourceRefusal::None},
      {"two layers of one colour", {3, 3}, {}, SourceRefusal::None},
  };
  for (const auto& c : sources) EXPECT_EQ(CheckSource(Bottle(c.layers), c.activity), c.expected) << c.what;

  // The number moved is the smaller of the source's top run and the target's free slots: a run of
  // three into {1, 1, 2} moves one.
  const struct {
    const char* what;
    std::vector<int> source, target;
    bool accepted;
    int moved;
  } pours[] = {
      {"empty target takes any colour", {1, 2, 2}, {}, true, 2},
      {"same top colour", {1, 2}, {0, 2}, true, 1},
      {"run of three into one free slot", {0, 2, 2, 2}, {1, 1, 2}, true, 1},
      {"run of two into two free slots", {3, 3}, {3, 3}, true, 2},
      {"other top colour", {1, 2}, {2, 1}, false, 0},
      {"full target", {1, 2}, {2, 0, 1, 2}, false, 0},
  };
  for (const auto& c : pours) {
    SCOPED_TRACE(c.what);
    BottleSlots source = Bottle(c.source);
    BottleSlots target = Bottle(c.target);
    ASSERT_EQ(AcceptsPour(source, target), c.accepted);
    if (!c.accepted) continue;
    // WriteTransfer changes the target's count, so both counts are kept from before the call.
    const int targetBefore = target.numberOfColorsInBottle;
    const int sourceBefore = source.numberOfColorsInBottle;
    EXPECT_EQ(WriteTransfer(source, target), c.moved);
    EXPECT_EQ(target.numberOfColorsInBottle, targetBefore + c.moved);
    EXPECT_EQ(source.numberOfColorsInBottle, sourceBefore) << "the source's count drops when its tilt ends";
    // The new layers start at the first slot that was free and all take the source's top colour.
    for (int i = targetBefore; i < targetBefore + c.moved; ++i) EXPECT_EQ(target.colorIndexs[static_cast<size_t>(i)], source.topColorIndex);
    EXPECT_EQ(source.rotationIndex, 3 - (sourceBefore - c.moved)) << "3 minus the layers that stay";
  }
}

// The rotation index after a transfer depends on what really moved, not on the run. Three layers
// could leave the first source, but only one fits, so 3 - (4 - 1) = 0.
TEST(PourRule, TheShortestAndTheLongestTilt) {
  BottleSlots source = Bottle({0, 2, 2, 2});
  BottleSlots target = Bottle({1, 1, 2});
  WriteTransfer(source, target);
  EXPECT_EQ(source.rotationIndex, 0) << "three layers stay behind";
  BottleSlots last = Bottle({4, 4});
  BottleSlots empty = Bottle({});
  WriteTransfer(last, empty);
  EXPECT_EQ(last.rotationIndex, 3) << "emptying the bottle tilts furthest";
}

// A layer is covered when it lies below the top run, even if it has the same colour: in {7, 2, 7}
// the lowest 7 is hidden because the 2 breaks the run. Slots above the layers are never covered.
TEST(MysteryCovers, OnlyTheTopRunShows) {
  const struct {
    std::vector<int> layers;
    std::vector<bool> covered;  // per slot 0..3
  } cases[] = {
      {{5, 1, 1}, {true, false, false, false}},
      {{5, 2, 1, 1}, {true, true, false, false}},
      {{1, 1, 1, 1}, {false, false, false, false}},
      {{3}, {false, false, false, false}},
      {{}, {false, false, false, false}},
      {{2, 2, 7, 7}, {true, true, false, false}},
      {{7, 2, 7}, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    const BottleSlots b = Bottle(c.layers);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(b.IsCoveredInMystery(i), c.covered[static_cast<size_t>(i)])
          << "layers " << ::testing::PrintToString(c.layers) << ", slot " << i;
    }
  }
}

}  // namespace
