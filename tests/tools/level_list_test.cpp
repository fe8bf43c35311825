/*
 * Checks the text format of level lists, the committed data/Level.json and the generator that must
 * reproduce it. The format tests use texts written out here, while the committed tests share one
 * parsed copy of the file. Those check its layout and numbering, the colour counts of its boards,
 * and that a solver's pours really finish them. The last tests pin the generator's repeatability
 * and the way the number of colours grows.
 */
#include "tools/lib/puzzle/level_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tools/lib/file_io.h"
#include "tools/lib/puzzle/level_generator.h"
#include "tests/source_path.h"

namespace tools {
namespace {

// The file is read and parsed on the first call and kept for the whole run. A read or parse
// failure gives an empty list, which the size check in the numbering test reports.
const std::vector<Level>& CommittedLevels() {
  static const std::vector<Level> levels = [] {
    const engine::Result<std::string> text = ReadFile(SourcePath("data/Level.json"));
    return text ? ReadLevelList(*text).ValueOr({}) : std::vector<Level>{};
  }();
  return levels;
}

TEST(LevelListTest, WritesAndReadsBack) {
  const std::vector<Level> levels = {{1, {{0, 0}, {0, 0}}}, {2, {{1, 0, 1, 0}, {}, {0, 1, 0, 1}, {}}}};
  const std::string text = WriteLevelList(levels);
  // The exact text matters: one level per line, no spaces, and an empty bottle written as an empty
  // values array.
  EXPECT_EQ(text,
            "[\n{\"no\":1,\"map\":[{\"values\":[0,0]},{\"values\":[0,0]}]},\n"
            "{\"no\":2,\"map\":[{\"values\":[1,0,1,0]},{\"values\":[]},{\"values\":[0,1,0,1]},{\"values\":[]}]}\n]\n");
  const engine::Result<std::vector<Level>> read = ReadLevelList(text);
  ASSERT_TRUE(read.Ok()) << read.ErrorText();
  EXPECT_EQ(*read, levels);
}

TEST(LevelListTest, RefusesTextsThatAreNotALevelList) {
  // In order: no text, an object instead of a list, a colour given as a string, a bottle without
  // its values object, a level without a number, and a list cut off after a comma.
  const char* cases[] = {
      "",
      "{\"no\":1}",
      "[{\"no\":1,\"map\":[{\"values\":[0,\"1\"]}]}]",
      "[{\"no\":1,\"map\":[[0,1]]}]",
      "[{\"map\":[]}]",
      "[{\"no\":1,\"map\":[{\"values\":[0]}]},",
  };
  for (const char* text : cases) {
    const engine::Result<std::vector<Level>> read = ReadLevelList(text);
    EXPECT_FALSE(read.Ok()) << text;
    EXPECT_FALSE(read.ErrorText().empty()) << text;
  }
}

TEST(CommittedLevelListTest, IsWrittenInTheGeneratorsLayout) {
  const engine::Result<std::string> text = ReadFile(SourcePath("data/Level.json"));
  ASSERT_TRUE(text.Ok()) << text.ErrorText();
  // Writing the parsed levels must give back the file character for character, so even a change of
  // spacing by hand fails here.
  EXPECT_EQ(WriteLevelList(CommittedLevels()), *text);
}

TEST(CommittedLevelListTest, NumbersFourHundredLevelsInOrder) {
  const std::vector<Level>& levels = CommittedLevels();
  ASSERT_EQ(levels.size(), static_cast<size_t>(kLevelCount));
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].no, static_cast<int>(i) + 1);
}

TEST(CommittedLevelListTest, FirstLevelIsTheTutorialsSinglePour) {
  const std::vector<Level>& levels = CommittedLevels();
  ASSERT_FALSE(levels.empty());
  // The tutorial lifts bottle 0 and pours it into bottle 1, which may never be a source on level 1.
  Bottles board = levels[0].map;
  ASSERT_EQ(board.size(), 2u);
  // ApplyPour changes the board it is given, here a copy, so the last check can still show that
  // the level starts unsolved.
  ASSERT_TRUE(ApplyPour(board, {0, 1}));
  EXPECT_TRUE(IsSolved(board));
  EXPECT_FALSE(IsSolved(levels[0].map));
}

TEST(CommittedLevelListTest, EveryLaterLevelIsAFairShuffle) {
  for (const Level& level : CommittedLevels()) {
    // Level 1 is the fixed two-bottle board of the tutorial and has its own test above.
    if (level.no == 1) continue;
    SCOPED_TRACE("level " + std::to_string(level.no));
    const int colours = ColoursForLevel(level.no);
    ASSERT_EQ(level.map.size(), static_cast<size_t>(colours + kEmptyBottles));
    std::map<int, int> counts;
    int empty = 0;
    for (const std::vector<int>& bottle : level.map) {
      if (bottle.empty()) ++empty;
      EXPECT_TRUE(bottle.empty() || bottle.size() == kSlots);
      // The size is compared first so that bottle[0] is not read from an empty bottle.
      EXPECT_FALSE(bottle.size() == kSlots && std::count(bottle.begin(), bottle.end(), bottle[0]) == kSlots)
          << "a bottle starts full of one colour";
      for (int colour : bottle) ++counts[colour];
    }
    EXPECT_EQ(empty, kEmptyBottles);
    ASSERT_EQ(counts.size(), static_cast<size_t>(colours));
    // With exactly as many distinct colours as expected, and each within 0 to colours - 1, no
    // number is left out. For three colours the keys can only be 0, 1 and 2.
    for (const auto& [colour, count] : counts) {
      EXPECT_GE(colour, 0);
      EXPECT_LT(colour, colours);
      EXPECT_EQ(count, kSlots) << "colour " << colour;
    }
    EXPECT_FALSE(IsSolved(level.map));
  }
}

TEST(CommittedLevelListTest, EveryLevelIsSolvableWithItsOwnBottles) {
  for (const Level& level : CommittedLevels()) {
    const Solution solution = Solve(level.map, kLevelSolveOptions);
    ASSERT_TRUE(solution.solved) << "level " << level.no;
    Bottles board = level.map;
    // The solution is replayed pour by pour on a copy, so the test does not rest on the solver's
    // own word that the level is solved.
    for (const Pour& pour : solution.pours) ASSERT_TRUE(ApplyPour(board, pour)) << "level " << level.no;
    EXPECT_TRUE(IsSolved(board)) << "level " << level.no;
  }
}

TEST(CommittedLevelListTest, ComesFromTheGeneratorsDefaultSeed) {
  const std::vector<Level>& levels = CommittedLevels();
  ASSERT_EQ(levels.size(), static_cast<size_t>(kLevelCount));
  for (int no = 1; no <= kLevelCount; ++no) {
    const std::optional<Level> level = GenerateLevel(kDefaultLevelSeed, no);
    ASSERT_TRUE(level.has_value()) << no;
    // Level no sits at index no - 1. A change to the generator or the default seed that alters a
    // level needs a new Level.json as well.
    EXPECT_EQ(*level, levels[static_cast<size_t>(no - 1)]) << "level " << no;
  }
}

TEST(LevelGeneratorTest, SameSeedSameLevelOtherSeedOtherLevel) {
  for (int no : {2, 30, 300}) {
    EXPECT_EQ(GenerateLevel(99, no), GenerateLevel(99, no));
    // The results are optionals, and two empty ones compare equal, so this also fails if neither
    // seed yields a level.
    EXPECT_NE(GenerateLevel(99, no), GenerateLevel(100, no));
  }
}

TEST(LevelGeneratorTest, ColoursRiseGentlyFromTwoToTwelve) {
  EXPECT_EQ(ColoursForLevel(1), 1);
  EXPECT_EQ(ColoursForLevel(2), 2);
  EXPECT_EQ(ColoursForLevel(kLevelCount), 12);
  std::map<int, int> levelsOfColours;
  for (int no = 2; no <= kLevelCount; ++no) {
    const int step = ColoursForLevel(no) - ColoursForLevel(no - 1);
    // The step from level 1 to level 2 is left to the fixed values above.
    if (no > 2) {
      EXPECT_TRUE(step == 0 || step == 1) << "level " << no;
    }
    ++levelsOfColours[ColoursForLevel(no)];
  }
  // Each new colour count stays for longer than the one before it.
  for (int colours = 3; colours <= 11; ++colours) {
    // The loop ends at 11 because the run of levels with 12 colours is cut off by the end of the
    // list.
    EXPECT_GT(levelsOfColours[colours], levelsOfColours[colours - 1]) << colours << " colours";
  }
}

}  // namespace
}  // namespace tools
