// Nothing the play screen draws lies over a bottle, lifted or at rest: every level of the list, with
// and without the extra bottle, every bottle skin's spacing with every skin's look, both modes with
// every side button, the boost badge and the task description shown, on phone, tall and tablet
// screens. The board is laid out for real and measured without drawing.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/puzzle/board_layout.h"
#include "game/puzzle/level.h"
#include "game/puzzle/level_mgr.h"
#include "play_screen_sizes.h"

namespace board_test {
namespace {

constexpr int kFirstSkin = 101, kLastSkin = 106;
constexpr int kMostBottles = 16;  // the longest level and its extra bottle, and one more

struct Control {
  std::string path;
  ScreenRectF rect;
};

std::string PathBelow(const engine::Transform* root, const engine::Transform* t) {
  std::string path;
  for (; t && t != root; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path;
}

/// Every graphic of the play screen that is drawn now, as screen pixels (y up).
std::vector<Control> VisibleControls() {
  engine::Transform* root = UIGame::Current()->root();
  std::vector<Control> controls;
  for (const engine::Graphic* graphic : root->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(graphic->transform());
    const engine::Canvas* canvas = graphic->gameObject()->GetComponentInParent<engine::Canvas>();
    if (!graphic->enabled() || !rt || !canvas || graphic->color().a <= 0) continue;
    ScreenRectF r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3& corner : rt->GetWorldCorners()) {
      const glm::vec2 p = engine::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), corner);
      r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
    }
    controls.push_back({PathBelow(root, rt), r});
  }
  return controls;
}

class PlayScreenLayout : public PlayScreenAt {
 protected:

  /// The play screen of this stored level with everything it can show around a board shown.
  std::vector<Control> ControlsOn(int storedLevel) {
    Play(storedLevel);
    Board()->GetFreeBottleBuff();
    engine.RunSeconds(1.1);  // the boost badge shows within a second
    EXPECT_TRUE(Shown<UIGame>("Panel/FreeBottleBuff"));
    if (GiftCardABTest::Instance().bSwitch) {
      if (!Shown<UIGame>("Panel/WithdrawTask/TaskTargetWarn")) Screen().TaskTargetClick();
      EXPECT_TRUE(Shown<UIGame>("Panel/WithdrawTask/TaskTargetWarn")) << "the task description is open";
      EXPECT_TRUE(Shown<UIGame>("Panel/ProzesBt"));
      EXPECT_TRUE(Shown<UIGame>("Panel/Other/btn_appluck"));
    }
    return VisibleControls();
  }

  /// Bottles of each skin's look, made once and laid out again for every case.
  void MakeBottles() {
    GameControl& board = *Board();
    for (const engine::Ref<BottleItem>& b : board.bottleList) engine::GameObject::Destroy(b->gameObject());
    board.bottleList.clear();
    for (int skin = kFirstSkin; skin <= kLastSkin; ++skin) {
      board.bottlePrefab = board.bottlePrefabs[static_cast<size_t>(skin - kFirstSkin)];
      for (int i = 0; i < kMostBottles; ++i) {
        board.AddBottle();
        looks_[skin].push_back(board.bottleList.back());
      }
      board.bottleList.clear();
    }
  }

  /// The screen rectangles of `count` bottles of look `look` laid out with the spacing of `spacing`,
  /// each from its rest position up to its lifted one.
  std::vector<ScreenRectF> BottlesOnScreen(int count, int spacing, int look) {
    GameControl& board = *Board();
    board.skinId = spacing;
    board.bottleList.assign(looks_[look].begin(), looks_[look].begin() + count);
    board.RefreshList();
    std::vector<ScreenRectF> rects;
    for (const engine::Ref<BottleItem>& bottle : board.bottleList) {
      engine::Rect drawn = *bottle->DrawnBounds();
      drawn.height += BottleItem::kLiftHeight;
      rects.push_back(OnScreen(drawn));
    }
    // Cash mode always shows one of its own backgrounds (coin mode's come from the skin table).
    if (GiftCardABTest::Instance().bSwitch) ExpectBackgroundCoversTheView(count, spacing, look);
    const float width = static_cast<float>(GetParam().width), height = static_cast<float>(GetParam().height);
    if (height / width >= 16.0f / 9.0f) {
      EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, LayOutBottles(count, spacing).viewWidth / 2 * height / width)
          << count << " bottles, spacing " << spacing << ": on a phone the camera shows the board's width, no more";
    }
    return rects;
  }

  void ExpectBackgroundCoversTheView(int count, int spacing, int look) {
    const engine::Camera* camera = engine::Camera::main();
    const std::optional<engine::Rect> bg = Board()->rawImage->worldBounds();
    ASSERT_TRUE(bg);
    const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * camera->aspect();
    const glm::vec3 at = camera->transform()->position();
    EXPECT_TRUE(bg->x <= at.x - halfWidth + 1e-3f && bg->xMax() >= at.x + halfWidth - 1e-3f &&
                bg->y <= at.y - halfHeight + 1e-3f && bg->yMax() >= at.y + halfHeight - 1e-3f)
        << count << " bottles, spacing " << spacing << ", look " << look << ": the background leaves the view bare";
  }

  /// Checks one board against the controls; a failure names the level, the bottle and the control.
  void ExpectClear(const std::vector<Control>& controls, int listLevel, int count, const char* mode) {
    for (int spacing = kFirstSkin; spacing <= kLastSkin; ++spacing) {
      for (int look = kFirstSkin; look <= kLastSkin; ++look) {
        const auto key = std::make_tuple(count, spacing, look);
        if (!boards_.count(key)) boards_[key] = BottlesOnScreen(count, spacing, look);
        const std::vector<ScreenRectF>& bottles = boards_[key];
        for (size_t i = 0; i < bottles.size(); ++i) {
          for (const Control& control : controls) {
            if (!bottles[i].Overlaps(control.rect)) continue;
            if (++failures_ > 5) return;
            ADD_FAILURE() << mode << " mode, list level " << listLevel << " with " << count << " bottles (spacing "
                          << spacing << ", look " << look << "): bottle " << i << " " << bottles[i] << " lies under "
                          << control.path << " " << control.rect;
          }
        }
      }
    }
  }

  void CheckMode(bool cash) {
    const char* mode = cash ? "cash" : "coin";
    GiftCardABTest::Instance().Reset0(cash);
    const std::vector<Control> tutorial = ControlsOn(1);
    const std::vector<Control> later = ControlsOn(1000);  // the widest level number the game reaches soon
    MakeBottles();
    for (int listLevel = 1; listLevel <= 400; ++listLevel) {
      const int count = static_cast<int>(LevelMgr::GetLevel(listLevel)->map.size());
      for (int bottles : {count, count + 1}) ExpectClear(listLevel == 1 ? tutorial : later, listLevel, bottles, mode);
    }
    boards_.clear();
    looks_.clear();
  }

  std::map<int, std::vector<engine::Ref<BottleItem>>> looks_;
  std::map<std::tuple<int, int, int>, std::vector<ScreenRectF>> boards_;
  int failures_ = 0;
};

TEST_P(PlayScreenLayout, NoControlCoversABottleOnAnyLevelInEitherMode) {
  ASSERT_EQ(LevelMgr::Instance().Count(), 400u) << "the whole list is checked";
  CheckMode(true);
  CheckMode(false);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayScreenLayout, kScreens, SizeName);

}  // namespace
}  // namespace board_test
