#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/src/app_runner.h"
#include "app/src/options.h"
#include "app/src/script.h"

namespace brimful {
namespace {

struct BadArgs {
  std::vector<std::string> args;
  const char* message;
};

class BadArguments : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadArguments, AreRefusedWithAMessageNamingThem) {
  auto parsed = ParseOptions(GetParam().args);
  ASSERT_FALSE(parsed.Ok());
  EXPECT_NE(parsed.ErrorText().find(GetParam().message), std::string::npos) << parsed.ErrorText();
}

// "10x10" has the right form and fails on range alone, while "540" fails on form. An empty scene
// name counts as a missing value.
INSTANTIATE_TEST_SUITE_P(App, BadArguments,
                         ::testing::Values(BadArgs{{"--bogus"}, "unknown argument \"--bogus\""},
                                           BadArgs{{"--frames"}, "--frames needs a value"},
                                           BadArgs{{"--frames", "ten"}, "\"ten\""},
                                           BadArgs{{"--frames", "-1"}, "--frames"},
                                           BadArgs{{"--size", "540"}, "WIDTHxHEIGHT"},
                                           BadArgs{{"--size", "10x10"}, "64 to 8192"},
                                           BadArgs{{"--frames", "1", "--seconds", "1"}, "not both"},
                                           BadArgs{{"--scene", ""}, "--scene needs a value"}));

TEST(App, GoodArgumentsAreRead) {
  auto parsed = ParseOptions({"--headless", "--seconds", "2.5", "--scene", "Game", "--size", "1080x1920"});
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
  EXPECT_TRUE(parsed->headless);
  EXPECT_DOUBLE_EQ(*parsed->seconds, 2.5);
  EXPECT_EQ(parsed->scene, "Game");
  EXPECT_EQ(parsed->width, 1080);
  EXPECT_EQ(parsed->height, 1920);
}

// The rows of the README's options table, without the code marks: (options, meaning).
std::vector<std::pair<std::string, std::string>> ReadmeOptionRows() {
  const char* assets = std::getenv("BRIMFUL_ASSETS");
  if (!assets) return {};
  std::ifstream readme(std::filesystem::path(assets).parent_path() / "README.md");
  std::vector<std::pair<std::string, std::string>> rows;
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with("| `-")) continue;
    std::erase(line, '`');
    const size_t split = line.find(" | ");
    if (split == std::string::npos || !line.ends_with(" |")) continue;
    rows.emplace_back(line.substr(2, split - 2), line.substr(split + 3, line.size() - split - 5));
  }
  return rows;
}

TEST(App, TheHelpSaysWhatEachOptionDoesInTheReadmesWords) {
  std::vector<std::pair<std::string, std::string>> help;
  for (const OptionHelp& option : OptionHelpRows()) help.emplace_back(option.names, option.meaning);
  EXPECT_EQ(ReadmeOptionRows(), help);

  // One line each, every option the parser takes among them.
  std::istringstream text(UsageText());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), help.size() + 1);
  for (size_t i = 0; i < help.size(); ++i) {
    EXPECT_NE(lines[i + 1].find(help[i].first), std::string::npos) << lines[i + 1];
    EXPECT_NE(lines[i + 1].find(help[i].second), std::string::npos) << lines[i + 1];
  }
  const std::string usage = UsageText();
  for (const std::string option : {"--headless", "--frames", "--seconds", "--scene", "--script", "--screenshot",
                                   "--size", "--data-dir", "--device", "--help", "-h"}) {
    const bool named = usage.find(" " + option + " ") != std::string::npos ||
                       usage.find(" " + option + ",") != std::string::npos;
    EXPECT_TRUE(named) << option;
  }
  auto parsed = ParseOptions({"-h"});
  ASSERT_TRUE(parsed.Ok());
  EXPECT_TRUE(parsed->help);
}

struct BadLine {
  const char* script;
  const char* message;
};

class BadScripts : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScripts, NameTheLine) {
  auto steps = ParseScript(GetParam().script, "play.txt");
  ASSERT_FALSE(steps.Ok());
  EXPECT_NE(steps.ErrorText().find(GetParam().message), std::string::npos) << steps.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(App, BadScripts,
                         ::testing::Values(BadLine{"tap 1 2\njump 3", "play.txt:2: unknown step \"jump\""},
                                           BadLine{"tap 1", "play.txt:1: tap takes X Y"},
                                           BadLine{"# fine\n\nwait soon", "play.txt:3: wait takes"},
                                           BadLine{"key f13", "key takes a key name"},
                                           BadLine{"frames 0", "frames takes a whole number"},
                                           BadLine{"frames 2.5", "frames takes a whole number"},
                                           BadLine{"frames 1e12", "frames takes a whole number"},
                                           BadLine{"hold 1 2", "hold takes X Y SECONDS"},
                                           BadLine{"quit now", "quit takes nothing"},
                                           BadLine{"type  ", "type takes the text to type"},
                                           BadLine{"wait inf", "wait takes a number of seconds"},
                                           BadLine{"wait nan", "wait takes a number of seconds"},
                                           BadLine{"wait 1e400", "wait takes a number of seconds"},
                                           BadLine{"wait 3601", "from 0 to 3600"},
                                           BadLine{"hold 1 2 infinity", "hold takes X Y SECONDS"},
                                           BadLine{"tap nan 2", "tap takes X Y"},
                                           BadLine{"tap 1e300 2", "tap takes X Y"},
                                           BadLine{"frames inf", "frames takes a whole number"}));

TEST(App, ARejectedLongLineIsQuotedCut) {
  // Five characters of "wait " and 5000 digits make the 5005 bytes the message must report, though
  // it quotes only the start.
  const std::string line = "wait " + std::string(5000, '9');
  auto steps = ParseScript(line, "long.txt");
  ASSERT_FALSE(steps.Ok());
  EXPECT_LT(steps.ErrorText().size(), 200u) << steps.ErrorText();
  EXPECT_NE(steps.ErrorText().find("...\" (5005 bytes)"), std::string::npos) << steps.ErrorText();
  // A cut never splits a character.
  auto wide = ParseScript("key " + std::string(75, 'k') + "\xC3\xA9\xC3\xA9", "wide.txt");
  ASSERT_FALSE(wide.Ok());
  // "key " and 75 letters fill 79 bytes, so the first two-byte character takes bytes 80 and 81.
  // Dots straight after the last k show that it was dropped whole, not half kept.
  EXPECT_NE(wide.ErrorText().find(std::string(75, 'k') + "...\""), std::string::npos) << wide.ErrorText();
}

TEST(App, ScriptStepsParseWithComments) {
  auto steps = ParseScript(
      "tap 10 20  # first bottle\nwait 0.5\ntap-object Board/Bottle3\nkey back\nquit\ntype  pay me@x.org \n", "s");
  ASSERT_TRUE(steps.Ok()) << steps.ErrorText();
  ASSERT_EQ(steps->size(), 6u);
  EXPECT_EQ((*steps)[5].kind, ScriptStep::Kind::Type);
  EXPECT_EQ((*steps)[5].text, "pay me@x.org") << "the text keeps its inner blanks";
  EXPECT_EQ((*steps)[0].point, glm::vec2(10, 20));
  EXPECT_DOUBLE_EQ((*steps)[1].seconds, 0.5);
  EXPECT_EQ((*steps)[2].text, "Board/Bottle3");
  EXPECT_EQ((*steps)[3].key, engine::kBackKey);
}

class AppRun : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folders.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("brimful-e2e-run-" + std::to_string(getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Sets no frame count, time or script, so a caller must add one of them for the run to have an
  // end.
  AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    return o;
  }
};

TEST_F(AppRun, HeadlessRunsItsFramesAndRefusesUnknownScenes) {
  AppOptions o = Headless();
  o.frames = 30;
  EXPECT_EQ(RunApp(o), 0);
  // These options also lack an end, so two complaints apply; the exact match on stderr below
  // proves which one is printed.
  AppOptions nope = Headless();
  nope.scene = "Nope";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunApp(nope), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "brimful: no scene named \"Nope\"\n")
      << "an unknown scene is named before any other complaint";
  AppOptions noEnd = Headless();
  EXPECT_EQ(RunApp(noEnd), 2) << "a headless run must know when to stop";
}

TEST_F(AppRun, ScriptErrorsEndTheRunWithFailure) {
  // The temporary stream closes at the end of this statement, so the text is on disk before RunApp
  // reads it.
  std::ofstream(dir / "bad.txt") << "tap-object Nowhere/Thing\n";
  AppOptions o = Headless();
  o.scriptFile = (dir / "bad.txt").string();
  // The line parses well and fails only when no such object is found during play, hence 1; a
  // script file that cannot be read gives 2.
  EXPECT_EQ(RunApp(o), 1);
  o.scriptFile = (dir / "missing.txt").string();
  EXPECT_EQ(RunApp(o), 2);
}

}  // namespace
}  // namespace brimful
