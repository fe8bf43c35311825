#include "engine/base/json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParseJson, MalformedTextsAreErrorsNeverExceptions) {
  for (const char* text : {"", "{", "[1,]", "nul", "{\"a\" 1}", "\"\\ud800\"", "\"\xff\"", "1 2", "[]]"}) {
    Result<Json> parsed = ParseJson(text);
    EXPECT_FALSE(parsed.Ok()) << text;
    EXPECT_FALSE(parsed.ErrorText().empty()) << text;
  }
}

TEST(ParseJson, KeepsKeyOrderOfTheText) {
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
  EXPECT_EQ(ToPrettyJson(value, 4).substr(0, 8), "{\n    \"b");
}

TEST(JsonText, InvalidUtf8InATextIsReplacedNotThrown) {
  Json value = std::string("ok\xff");
  EXPECT_EQ(ToCompactJson(value), "\"ok\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace engine
