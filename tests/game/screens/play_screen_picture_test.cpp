// The play screen over a two-row cash-mode board with a bottle lifted, drawn: the frame with the
// screen and the frame without it are alike everywhere inside the bottles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/graphics.h"
#include "play_screen_sizes.h"

namespace board_test {
namespace {

// The same seen in the picture, where a control's transparent margins do not count: the frame drawn
// with the play screen and without it are alike everywhere inside the bottles, a lifted one included.
class TwoRowPicture : public PlayScreenAt {
 protected:
  void SetUp() override {
    PlayScreenAt::SetUp();
    engine::Result<std::unique_ptr<engine::Graphics>> made =
        engine::Graphics::CreateHeadless(GetParam().width, GetParam().height);
    ASSERT_TRUE(made) << made.ErrorText();
    graphics_ = std::move(*made);
  }
  void TearDown() override {
    graphics_.reset();
    PlayScreenAt::TearDown();
  }

  engine::SurfacePtr Frame() {
    engine.RunFrame();
    engine::Result<engine::SurfacePtr> shot = graphics_->Capture();
    EXPECT_TRUE(shot) << shot.ErrorText();
    return shot ? std::move(*shot) : nullptr;
  }

  /// Pixels of the bottle's rectangle whose colour the play screen changed.
  static int CoveredPixels(const SDL_Surface& with, const SDL_Surface& without, const ScreenRectF& r) {
    int covered = 0;
    for (int y = std::max(0, static_cast<int>(r.y0)); y < std::min(with.h, static_cast<int>(r.y1)); ++y) {
      const int row = with.h - 1 - y;  // surfaces count rows from the top
      const auto* a = static_cast<const uint8_t*>(with.pixels) + row * with.pitch;
      const auto* b = static_cast<const uint8_t*>(without.pixels) + row * without.pitch;
      for (int x = std::max(0, static_cast<int>(r.x0)); x < std::min(with.w, static_cast<int>(r.x1)); ++x) {
        for (int c = 0; c < 3; ++c) {
          if (std::abs(a[x * 4 + c] - b[x * 4 + c]) > 3) {
            ++covered;
            break;
          }
        }
      }
    }
    return covered;
  }

  std::unique_ptr<engine::Graphics> graphics_;
};

TEST_P(TwoRowPicture, NothingOfThePlayScreenIsDrawnOverABottle) {
  GiftCardABTest::Instance().Reset0(true);
  Play(8);  // two rows of three: the least room above and below
  Board()->GetFreeBottleBuff();
  Screen().TaskTargetClick();
  Tap(1);  // the middle bottle of the upper row, lifted
  engine.RunSeconds(1.1);
  ASSERT_EQ(Board()->firstBottle.Get(), At(1));
  const engine::SurfacePtr with = Frame();
  UIGame::Current()->root()->gameObject()->SetActive(false);
  const engine::SurfacePtr without = Frame();
  UIGame::Current()->root()->gameObject()->SetActive(true);
  ASSERT_TRUE(with && without);
  for (int i = 0; i < static_cast<int>(Board()->bottleList.size()); ++i) {
    EXPECT_EQ(CoveredPixels(*with, *without, OnScreen(*At(i)->DrawnBounds())), 0)
        << "pixels of the play screen drawn over bottle " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TwoRowPicture, testing::Values(Size{540, 960}, Size{1536, 2048}), SizeName);

}  // namespace
}  // namespace board_test
