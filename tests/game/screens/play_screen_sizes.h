#pragma once
// The play scene on screens of the sizes the play screen is checked at, with every side button of
// cash mode on, and bottle rectangles as screen pixels.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/ab/prize_unlock_ab_test.h"
#include "screens_fixture.h"

namespace board_test {

/// A rectangle of screen pixels, y up.
struct ScreenRectF {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenRectF& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

inline std::ostream& operator<<(std::ostream& out, const ScreenRectF& r) {
  return out << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

/// Where a world rectangle shows through the main camera.
inline ScreenRectF OnScreen(const engine::Rect& world) {
  const engine::Camera* camera = engine::Camera::main();
  const glm::vec3 lo = camera->WorldToScreenPoint({world.x, world.y, 0});
  const glm::vec3 hi = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
  return {lo.x, lo.y, hi.x, hi.y};
}

struct Size {
  int width, height;
};

/// A phone, the reference size, two tall phones and a 3:4 tablet.
inline const auto kScreens =
    testing::Values(Size{540, 960}, Size{1080, 1920}, Size{720, 1600}, Size{1080, 2400}, Size{1536, 2048});

inline std::string SizeName(const testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

/// The play scene on a screen of the parameter's size with every side button of cash mode on.
class PlayScreenAt : public ScreensFixture, public testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    engine::Screen::SetSafeArea({0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
    offerWallWas_ = std::exchange(H5ABTest::Instance().bSwitch, true);
    prizesWere_ = std::exchange(PrizeUnlockABTest::Instance().bSwitch, true);
  }
  void TearDown() override {
    H5ABTest::Instance().bSwitch = offerWallWas_;
    PrizeUnlockABTest::Instance().bSwitch = prizesWere_;
  }

 private:
  bool offerWallWas_ = false, prizesWere_ = false;
};

}  // namespace board_test
