/*
 * Checks the easing functions against hand-computed points and at their two ends.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Ease, KnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Out curves mirror In curves: InQuad(0.5) is 0.25, so OutQuad(0.5) is 1 - 0.25 = 0.75. InOut
  // curves join two half-size copies, so their values at 0.25 and 0.75 add up to 1. The Back eases
  // leave the 0 to 1 range on purpose, so callers must not expect clamped results.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},   {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InSine, 0.5f, 0.2928932f}, {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on Linear and InOutSine bounding a range without gaps.
  // An ease numbered outside that range is not visited.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutSine); ++e) {
    EXPECT_NEAR(ApplyEase(static_cast<Ease>(e), 0), 0, 1e-6f) << e;
    EXPECT_NEAR(ApplyEase(static_cast<Ease>(e), 1), 1, 1e-6f) << e;
  }
}

}  // namespace
}  // namespace engine
