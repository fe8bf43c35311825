/*
 * Checks evaluation of keyed curves and their JSON form. Hand-computed points pin the cubic
 * between keys and the clamping outside them, followed by curves with no key, one key or infinite
 * tangents. The codec part reads keys, writes them, reads them back, and confirms that a refused
 * read leaves the curve as it was.
 */
#include "engine/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
  const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  const AnimationCurve straight({{1, 1, 1, 1}, {0, 0, 1, 1}});  // given out of order
  // Keys list time, value, in-tangent and out-tangent. The first segment is 0.5 wide, so at 0.25
  // the values give 0.5 and the out-tangent adds 0.125 * 4 * 0.5 = 0.25, together 0.75.
  const AnimationCurve hill({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
  struct Case {
    const AnimationCurve* curve;
    float time, expected;
  };
  const Case cases[] = {
      {&flat, 0, 0},       {&flat, 1, 1},          {&flat, 0.5f, 0.5f},    {&flat, 0.25f, 0.15625f},
      {&flat, -3, 0},      {&flat, 7, 1},          {&straight, 0.25f, 0.25f}, {&straight, 0.8f, 0.8f},
      {&hill, 0.5f, 1},    {&hill, 0.25f, 0.75f},  {&hill, 0.75f, 0.75f},  {&hill, 1.5f, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.time;
}

TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(0), 7);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(9), 7);
  const float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents turn the segment into a step: 1 holds until the time reaches the next key,
  // then 5.
  const AnimationCurve stepped({{0, 1, 0, inf}, {1, 5, inf, 0}});
  EXPECT_EQ(stepped.Evaluate(0.99f), 1);
  EXPECT_EQ(stepped.Evaluate(1), 5);
}

TEST(AnimationCurve, ReadsAndWritesTemplateKeys) {
  TemplateReadContext read;
  TemplateWriteContext write;
  AnimationCurve curve;
  // The keys are out of order and lack some tangents: reading sorts them by time and fills in 0.
  const Json keys = Json::parse(R"([{"time": 1, "value": 2, "outTangent": 3}, {"time": 0, "value": 1, "inTangent": -1}])");
  ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(keys, curve, read));
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.keys()[0], (Keyframe{0, 1, -1, 0}));
  EXPECT_EQ(curve.keys()[1], (Keyframe{1, 2, 0, 3}));
  AnimationCurve again;
  ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(FieldCodec<AnimationCurve>::Write(curve, write), again, read));
  EXPECT_EQ(again.keys(), curve.keys());

  // In turn: an object where an array belongs, a missing value, a time given as a string, an
  // unknown field, and a key that is not an object.
  for (const char* bad : {R"({"time": 0})", R"([{"time": 0}])", R"([{"time": "0", "value": 1}])",
                          R"([{"time": 0, "value": 1, "slope": 2}])", R"([3])"}) {
    AnimationCurve untouched({{0, 9, 0, 0}});
    EXPECT_FALSE(FieldCodec<AnimationCurve>::Read(Json::parse(bad), untouched, read)) << bad;
    EXPECT_EQ(untouched.Evaluate(0), 9) << bad;
  }
}

}  // namespace
}  // namespace engine
