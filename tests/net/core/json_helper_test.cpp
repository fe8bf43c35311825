/*
 * Reads one fixed JSON object through the JsonHelper readers to pin down how they treat missing
 * keys and wrong types. The integer and boolean readers return a result that can fail, while the
 * others fall back to zero or to no value.
 */
#include "net/core/json_helper.h"

#include <gtest/gtest.h>

namespace NetLayer {
namespace {

// The value of "big" is 2^53 + 1, the first whole number a double cannot hold, and "huge" is 2^64
// - 1, beyond a signed 64-bit integer.
const engine::Json kNode = engine::Json::parse(
    R"({"b":true,"i":42,"big":9007199254740993,"huge":18446744073709551615,"f":1.5,"s":"12","n":null,"o":{"x":1}})");

TEST(JsonHelper, IntegerAndBooleanReadersDefaultWhenMissingAndFailOnOtherTypes) {
  EXPECT_EQ(*JsonHelper::optBoolean(kNode, "b"), true);
  EXPECT_EQ(*JsonHelper::optBoolean(kNode, "missing"), false);
  EXPECT_FALSE(JsonHelper::optBoolean(kNode, "i").Ok());

  EXPECT_EQ(*JsonHelper::optInt(kNode, "i"), 42);
  EXPECT_EQ(*JsonHelper::optInt(kNode, "missing"), 0);
  // A value of the wrong type is an error, not a default, and so is "big", which does not fit in
  // 32 bits. Nothing is converted: "12" stays text.
  for (const char* key : {"s", "f", "b", "o", "big"}) EXPECT_FALSE(JsonHelper::optInt(kNode, key).Ok()) << key;

  EXPECT_EQ(*JsonHelper::optLong(kNode, "big"), 9007199254740993LL) << "no loss through a double";
  EXPECT_EQ(*JsonHelper::optLong(kNode, "missing"), 0);
  for (const char* key : {"s", "f", "huge"}) EXPECT_FALSE(JsonHelper::optLong(kNode, key).Ok()) << key;
  EXPECT_EQ(*JsonHelper::optInt(engine::Json::array(), "i"), 0) << "not an object: nothing to read";
}

TEST(JsonHelper, DoubleStringAndSubtreeReadersNeverFail) {
  EXPECT_EQ(JsonHelper::optDouble(kNode, "f"), 1.5);
  EXPECT_EQ(JsonHelper::optDouble(kNode, "i"), 42.0);
  EXPECT_EQ(JsonHelper::optDouble(kNode, "s"), 0.0);
  EXPECT_EQ(JsonHelper::optString(kNode, "s"), "12");
  EXPECT_EQ(JsonHelper::optString(kNode, "i"), std::nullopt);
  EXPECT_EQ(JsonHelper::optString(kNode, "n"), std::nullopt);
  // A stored null reads the same as a missing key.
  EXPECT_EQ(JsonHelper::getJson(kNode, "n"), std::nullopt);
  EXPECT_EQ(JsonHelper::getJson(kNode, "missing"), std::nullopt);
  EXPECT_EQ(JsonHelper::getJson(kNode, "s"), engine::Json("12"));
  EXPECT_EQ(JsonHelper::getJson(kNode, "o"), engine::Json::parse(R"({"x":1})"));
}

}  // namespace
}  // namespace NetLayer
