/*
 * Pins down how Regex compiles, searches, captures and replaces, on UTF-8 text with positions
 * counted in bytes. Most tests go through Compiled, which reports a pattern that fails to compile,
 * and Values, which reduces a list of matches to the text of one group. Bad patterns and bad group
 * references must return errors that carry a message, while broken UTF-8 in the subject must not
 * stop a search.
 */
#include "engine/base/regex.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

Regex Compiled(std::string_view pattern, RegexOptions options = {}) {
  Result<Regex> regex = Regex::Compile(pattern, options);
  EXPECT_TRUE(regex.Ok()) << pattern << ": " << regex.ErrorText();
  // ASSERT cannot be used in a function that returns a value, so after a failure the caller gets a
  // pattern that matches nothing.
  return regex.Ok() ? regex.Value() : Regex::Compile("(?!)").Value();
}

// Group 0 is the whole match. The index is not checked, so the pattern must have that many groups.
std::vector<std::string> Values(const std::vector<RegexMatch>& matches, size_t group = 0) {
  std::vector<std::string> values;
  for (const RegexMatch& match : matches) values.push_back(match.groups[group].value);
  return values;
}

constexpr std::string_view kAnchor = R"(<a href=([^>\n\s]+)>(.*?)(</a>))";

TEST(Regex, SingleLineLetsLazyDotSpanLines) {
  const std::string text = "x <a href=one>first\nline</a> y <a href=two>b</a> <a href=open>no end";
  std::vector<RegexMatch> matches = Compiled(kAnchor, {.singleLine = true}).Matches(text);
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(Values(matches, 1), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(Values(matches, 2), (std::vector<std::string>{"first\nline", "b"}));
  EXPECT_EQ(matches[0].position, 2u);
  EXPECT_EQ(matches[0].value, "<a href=one>first\nline</a>");

  // The first link has a line break in its body and cannot match now; the search moves on and
  // finds only the second.
  std::vector<RegexMatch> plain = Compiled(kAnchor).Matches(text);
  EXPECT_EQ(Values(plain, 1), (std::vector<std::string>{"two"})) << "without the option '.' stops at a line break";
}

TEST(Regex, OptionalGroupsThatTakeNoPartAreUnmatched) {
  const Regex quad = Compiled(
      R"re(<quad name="(.+?)" width=(\d*\.?\d+%?) offset=(\-?\d*\.?\d+%?),?(\-?\d*\.?\d+)?></quad>)re",
      {.singleLine = true});
  auto full = quad.Match(R"(<quad name="coin" width=1.5 offset=-0.2,3></quad>)");
  ASSERT_TRUE(full.has_value());
  // The whole match comes first, followed by the four groups of the pattern.
  ASSERT_EQ(full->groups.size(), 5u);
  EXPECT_EQ(full->groups[1].value, "coin");
  EXPECT_EQ(full->groups[2].value, "1.5");
  EXPECT_EQ(full->groups[3].value, "-0.2");
  EXPECT_EQ(full->groups[4].value, "3");
  auto shorter = quad.Match(R"(<quad name="gem" width=40% offset=.5></quad>)");
  ASSERT_TRUE(shorter.has_value());
  // \d* first takes both digits of 40 and must give one back, because \d+ needs at least one.
  EXPECT_EQ(shorter->groups[2].value, "40%");
  // The entry for a group that took no part stays in the list, so later groups keep their numbers.
  EXPECT_FALSE(shorter->groups[4].matched);
  EXPECT_TRUE(shorter->groups[4].value.empty());
}

TEST(Regex, WordAndDigitClassesKnowUnicode) {
  EXPECT_EQ(Compiled(R"(<color=(#\w+)>)").Match("<color=#ff00aa>gold")->groups[1].value, "#ff00aa");
  EXPECT_TRUE(Compiled(R"(^\w+$)").IsMatch("h\xC3\xA9llo"));
  EXPECT_TRUE(Compiled(R"(^\w+$)").IsMatch("\xE6\xB8\xB8\xE6\x88\x8F"));
  EXPECT_TRUE(Compiled(R"(^\d$)").IsMatch("\xD9\xA3")) << "Arabic-Indic three";
  EXPECT_FALSE(Compiled(R"(\d)").IsMatch("abc"));
  // The literal is split because a hex escape runs on through all hex digits and would swallow the
  // 7.
  auto digit = Compiled(R"(\d)").Match("\xC3\xA9" "7");
  ASSERT_TRUE(digit.has_value());
  EXPECT_EQ(digit->position, 2u) << "positions are byte offsets";
}

TEST(Regex, SearchIsUnanchoredAndOptionsApply) {
  const Regex campaign = Compiled("qv.*_.*");
  EXPECT_TRUE(campaign.IsMatch("spring_qv01_a"));
  EXPECT_FALSE(campaign.IsMatch("qvx"));
  EXPECT_TRUE(Compiled("ABC", {.ignoreCase = true}).IsMatch("xabcx"));
  EXPECT_EQ(Compiled("^b", {.multiline = true}).Matches("a\nb\nb").size(), 2u);
  EXPECT_EQ(Compiled("^b").Matches("a\nb\nb").size(), 0u);
  // The search starts at offset 1, but the position still counts from the beginning of the
  // subject.
  EXPECT_EQ(Compiled("a").Match("aXa", 1)->position, 2u);
  EXPECT_FALSE(Compiled("a").Match("a", 5).has_value());
}

TEST(Regex, EmptyMatchesStepOneCharacterOn) {
  std::vector<RegexMatch> matches = Compiled("a*").Matches("baa");
  // At 0 the b allows only an empty match, the next takes both letters from 1 to 3, and a last
  // empty one fits at the end.
  EXPECT_EQ(Values(matches), (std::vector<std::string>{"", "aa", ""}));
  EXPECT_EQ(matches[1].position, 1u);
  EXPECT_EQ(matches[2].position, 3u);
  EXPECT_EQ(Compiled("a*?").Matches("aa").size(), 3u);
  // The stops are 0, 2 and 3; stepping by bytes would add one inside the two-byte letter.
  EXPECT_EQ(Compiled("").Matches("\xC3\xA9x").size(), 3u) << "one step is one whole character";
  EXPECT_EQ(Compiled("a*").Replace("baa", "-").Value(), "-b--");
}

TEST(Regex, ReplaceExpandsGroupReferences) {
  const Regex mail = Compiled(R"((\w+)@(?<host>\w+))");
  EXPECT_EQ(mail.Replace("ann@home, bob@work", "$2:$1").Value(), "home:ann, work:bob");
  // The braces end the group number before the x, and $$ stands for a single dollar sign.
  EXPECT_EQ(mail.Replace("ann@home", "${1}x ${host} $0 $$").Value(), "annx home ann@home $");
  // A group that took no part expands to nothing, so each match shows only its own letter.
  EXPECT_EQ(Compiled("(a)|(b)").Replace("abc", "[$1$2]").Value(), "[a][b]c");
  EXPECT_EQ(Compiled("z").Replace("abc", "y").Value(), "abc");
  // The result is about a hundred times longer than the subject, so room sized by the input would
  // not do.
  EXPECT_EQ(Compiled("b").Replace("abc", std::string(300, 'x')).Value(), "a" + std::string(300, 'x') + "c");
  Result<std::string> bad = mail.Replace("ann@home", "$9");
  EXPECT_FALSE(bad.Ok());
  EXPECT_FALSE(bad.ErrorText().empty());
}

TEST(Regex, ReplaceWithAnEvaluator) {
  const Regex number = Compiled(R"(\d+)");
  // The evaluator's result is compared directly, with no Value() to unwrap as for replacement
  // text.
  EXPECT_EQ(number.Replace("a1b22c", [](const RegexMatch& match) { return "<" + match.value + ">"; }), "a<1>b<22>c");
}

TEST(Regex, BadPatternsAreErrors) {
  // In turn: an open group, an open class, a range that runs backwards, a repeated group name, a
  // lone backslash and a quantifier with nothing to repeat.
  for (const char* pattern : {"(", "[a-", "a{2,1}", "(?<n>a)(?<n>b)", "\\", "*a"}) {
    Result<Regex> regex = Regex::Compile(pattern);
    EXPECT_FALSE(regex.Ok()) << pattern;
    EXPECT_NE(regex.ErrorText().find("offset"), std::string::npos) << regex.ErrorText();
  }
}

TEST(Regex, InvalidUtf8SubjectsDoNotBreakMatching) {
  auto match = Compiled(R"(\d+)").Match("\xff\xfe" "42\xc3");
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->value, "42");
  // Each invalid byte counts as one character, giving stops at 0, 1 and 2.
  EXPECT_EQ(Compiled("").Matches("\xff\xff").size(), 3u);
}

}  // namespace
}  // namespace engine
