/*
 * Checks ParseJson and the two writers for JSON trees. Parsing returns a result and must refuse
 * bad syntax, excessive nesting, NUL bytes and numbers beyond a double, with an error text instead
 * of an exception. Objects keep the order of their keys from text to tree and back. Writing is
 * more forgiving than parsing: invalid UTF-8 is replaced instead of refused.
 */
#include "engine/base/json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParseJson, MalformedTextsAreErrorsNeverExceptions) {
  // Includes half of a surrogate pair, a byte that is never valid UTF-8, and a second value after
  // a complete one.
  for (const char* text : {"", "{", "[1,]", "nul", "{\"a\" 1}", "\"\\ud800\"", "\"\xff\"", "1 2", "[]]"}) {
    Result<Json> parsed = ParseJson(text);
    EXPECT_FALSE(parsed.Ok()) << text;
    EXPECT_FALSE(parsed.ErrorText().empty()) << text;
  }
}

// Nested(2) gives "[[]]", two levels deep.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Outside text that must end in a clear error, never a crash, a hang or a half-read tree.
TEST(ParseJson, RefusesOutsideTextItCannotUse) {
  // A std::string with a length of 15 keeps the NUL between the two 7-byte objects; a plain
  // literal would end there and look valid.
  const struct {
    std::string text;
    std::string_view why;
  } cases[] = {
      {Nested(kJsonMaxDepth + 1), "nested deeper than"},
      {"{\"a\":" + Nested(kJsonMaxDepth) + "}", "nested deeper than"},
      {Nested(200000), "nested deeper than"},
      {std::string("{\"a\":1}\0{\"b\":2}", 15), "NUL byte"},
      {"{\"a\":1} {}", "parse error"},
      {"[1e400]", "number overflow"},
      {"[0.0001E989]", "number overflow"},
      {"[-1e309]", "number overflow"},
  };
  for (const auto& c : cases) {
    Result<Json> parsed = ParseJson(c.text);
    // Only the first 40 characters are shown, as one of these texts is 400000 long.
    ASSERT_FALSE(parsed.Ok()) << c.text.substr(0, 40);
    EXPECT_NE(parsed.ErrorText().find(c.why), std::string::npos) << parsed.ErrorText();
  }
  EXPECT_TRUE(ParseJson(Nested(kJsonMaxDepth)).Ok()) << "the limit itself is allowed";
}

TEST(ParseJson, ManyMembersParseInOrderAndRepeatedNamesKeepTheLastValue) {
  std::string text = "{";
  constexpr int kMembers = 100000;
  // Each member ends with a comma, also the last, so that the two repeated names can follow
  // directly.
  for (int i = 0; i < kMembers; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"k7\":\"again\",\"k99999\":-1}";
  Result<Json> parsed = ParseJson(text);
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
  const Json& tree = parsed.Value();
  // The repeats replace values and add no members, so the count stays at 100000.
  ASSERT_EQ(tree.size(), static_cast<size_t>(kMembers));
  EXPECT_EQ(tree.begin().key(), "k0");
  EXPECT_EQ(std::next(tree.begin(), 7).value(), "again") << "a repeated name keeps its first place";
  EXPECT_EQ(tree["k99999"], -1);
  EXPECT_EQ(tree["k12345"], 12345);
  // Small objects take the scanning path; repeats there behave the same.
  EXPECT_EQ(ToCompactJson(*ParseJson(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
}

TEST(ParseJson, KeepsKeyOrderOfTheText) {
  // The keys are out of alphabetical order on purpose: a sorting tree would put "alpha" first.
  auto parsed = ParseJson(R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2.5,"a":-3}})");
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
  EXPECT_EQ(ToCompactJson(parsed.Value()), R"({"zeta":1,"alpha":[true,null,"x"],"mid":{"b":2.5,"a":-3}})");
}

TEST(JsonText, PrettyIndentsAndCompactDoesNot) {
  Json value = Json::object();
  value["b"] = 1;
  value["a"] = Json::array({1, "two"});
  EXPECT_EQ(ToCompactJson(value), R"({"b":1,"a":[1,"two"]})");
  EXPECT_EQ(ToPrettyJson(value), "{\n  \"b\": 1,\n  \"a\": [\n    1,\n    \"two\"\n  ]\n}");
  // The second argument is the indent width, which is 2 when left out.
  EXPECT_EQ(ToPrettyJson(value, 4).substr(0, 8), "{\n    \"b");
}

TEST(JsonText, InvalidUtf8InATextIsReplacedNotThrown) {
  Json value = std::string("ok\xff");
  // The stray byte becomes U+FFFD, EF BF BD in UTF-8, so one bad text does not stop a whole tree
  // from being written.
  EXPECT_EQ(ToCompactJson(value), "\"ok\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace engine
