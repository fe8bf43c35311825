/*
 * Flies one pooled bubble across the screen and hands its piece over when tapped. The constructor
 * takes the object from the pool and starts the pop-in and the flight together; each finished leg
 * starts the next. The bubble ends either by flying out or by a tap, which runs through Close,
 * OpenClaimDialog and GainPuzzle. Both ways return the object to the pool with DeleteMe and then
 * call ResetClock on the control, which lets go of the bubble. After a tap the C++ object must
 * outlive its pooled root, because the dialog's callback still uses it.
 */
#include "prizes/ui/lucky_bubble_item.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/app_face.h"
#include "framework/core/res_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "prizes/prizes_control.h"
#include "prizes/puzzle_utils.h"
#include "prizes/ui/congratulation_dialog.h"
#include "prizes/ui/prize_progress.h"

namespace PrizeGame::UI {

LuckyBubbleItem::LuckyBubbleItem(engine::Transform* parentTransform, std::shared_ptr<PuzzleInfo> piece)
    : parent(parentTransform), goodsInfo(std::move(piece)) {
  // A bubble made during a pause gets time scale 0, so its tweens stand still until ResumeBubble.
  timeScale = PrizesControl::Instance().IsPause() ? 0 : 1;
  Init();
}

LuckyBubbleItem::~LuckyBubbleItem() { DeleteMe(); }

void LuckyBubbleItem::Init() {
  root = ResMgr::Instance().GetObjectFromPool(kTemplate, parent.Get(), 0);
  if (!root) return;
  icon = PuzzleUtils::Find<engine::Image>(root.Get(), "icon");
  if (auto* button = root->GetComponent<UIButton>()) button->OnClick([this](UIButton&) { OnTap(); });
  // Read before Show, because the flight path keeps its margins in multiples of this width. A root
  // without a RectTransform leaves it at 0.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(root->transform())) diameter = rect->rect().width;
  if (goodsInfo) SetPuzzleSprite(icon.Get(), PrizesModel::Instance().GetGoodsIconByGoodsId(goodsInfo->GoodsId, false));
  inited = true;
  Show();
}

glm::vec2 LuckyBubbleItem::SceneArea() {
  const UIMgr* mgr = UIMgr::Instance();
  // Screen pixels are divided by the canvas scale: 1080 pixels at a scale of 1.5 are 720 units.
  // Without a manager or a positive scale, pixels count as units.
  const float scale = mgr && mgr->CanvasScaleFactor() > 0 ? mgr->CanvasScaleFactor() : 1.0f;
  return {static_cast<float>(engine::Screen::width()) / scale, static_cast<float>(engine::Screen::height()) / scale};
}

void LuckyBubbleItem::Show() {
  engine::Transform* transform = root->transform();
  const glm::vec3 start = PrizesModel::Instance().RandomStartPos();
  transform->SetLocalPosition(start);
  transform->SetLocalScale(glm::vec3(0));
  sequence = engine::NewSequence()
                 .Append(engine::TweenScale(transform, 1.1f, 0.2f))
                 .Append(engine::TweenScale(transform, 1.0f, 0.05f))
                 .SetEase(engine::Ease::OutQuad)
                 .SetTimeScale(static_cast<float>(timeScale))
                 .SetTarget(transform)
                 .OnComplete([this] { sequence = {}; });
  // Kept in a member because the later legs read it long after this call has returned.
  path = BubbleTrajectory(start);
  PlayBubbleAnimation(path);
}

LuckyBubbleItem::Trajectory LuckyBubbleItem::BubbleTrajectory(const glm::vec3& start) const {
  const glm::vec2 area = SceneArea();
  const float w = area.x, h = area.y, d = diameter;
  // For a start off the centre line, s is the opposite side and t the side of the start. A start
  // at x = 0 makes both 1, the right side.
  const float s = start.x > 0 ? -1.0f : 1.0f;
  const float t = start.x < 0 ? -1.0f : 1.0f;
  engine::Random& random = engine::Random::Shared();
  // Drawn in this order: P1.y, P2.x, P3.y, P4.y, P5.x.
  const float p1y = random.Range(-h / 2 + 6 * d, h / 2 - 2 * d);
  const float p2x = random.Range(-w / 2 + 2 * d, w / 2 - 2 * d);
  const float p3y = random.Range(-h / 2 + 7 * d, h / 2 - 2 * d);
  const float p4y = random.Range(-h / 2 + 2 * d, h / 2 - 7 * d);
  const float p5x = random.Range(-w / 2 + 2 * d, w / 2 - 2 * d);
  Trajectory result;
  auto& points = result.first;
  // The path goes to the side edge s, the top, the edge t, the edge s again and out at the bottom.
  // On an area of 1080 by 1920 with d = 100 and a start at x = -300, the x of points 1, 3 and 4 is
  // 490, -490 and 490. The top point is at y = 910, and the last at y = -1010, where a centred
  // bubble is just out of view.
  points = {glm::vec3(s * (w - d) / 2, p1y, 0), glm::vec3(p2x, (h - d) / 2, 0), glm::vec3(t * (w - d) / 2, p3y, 0),
            glm::vec3(s * (w - d) / 2, p4y, 0), glm::vec3(p5x, -(h + d) / 2, 0)};
  std::array<float, TrajectoryCount> lengths{};
  float total = 0;
  glm::vec3 from = start;
  for (int i = 0; i < TrajectoryCount; ++i) {
    const glm::vec3 step = points[static_cast<size_t>(i)] - from;
    lengths[static_cast<size_t>(i)] = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
    total += lengths[static_cast<size_t>(i)];
    from = points[static_cast<size_t>(i)];
  }
  for (int i = 0; i < TrajectoryCount; ++i) {
    const auto at = static_cast<size_t>(i);
    // Time is shared out by length, which gives one speed on all legs: lengths 300, 600, 900, 600,
    // 600 give 1.8, 3.6, 5.4, 3.6 and 3.6 seconds. If the total is 0, the legs get 3.6 seconds
    // each, which avoids a division by zero.
    result.second[at] = total > 0 ? lengths[at] * TrajectoryTime / total : TrajectoryTime / TrajectoryCount;
  }
  return result;
}

void LuckyBubbleItem::PlayBubbleAnimation(const Trajectory& trajectory) {
  const auto at = static_cast<size_t>(trajectoryIndex);
  _tweener = engine::TweenLocalMove(root->transform(), trajectory.first[at], trajectory.second[at])
                 .SetEase(engine::Ease::Linear)
                 .SetTimeScale(static_cast<float>(timeScale))
                 .OnComplete([this] {
                   ++trajectoryIndex;
                   if (trajectoryIndex < TrajectoryCount) {
                     PlayBubbleAnimation(path);
                     return;
                   }
                   // Flown out unclaimed.
                   DeleteMe();
                   // Stays last, since the control may destroy this bubble in the call.
                   PrizesControl::Instance().ResetClock();
                 });
}

void LuckyBubbleItem::OnTap() {
  if (!goodsInfo || !root) return;
  PrizesModel& model = PrizesModel::Instance();
  // The reward is settled at the tap, so the dialog and GainPuzzle use the same piece.
  rewardInfo = model.IsMysticPuzzle(goodsInfo->GoodsId)
                   ? model.RandomOncePuzzle(goodsInfo->GoodsId, static_cast<float>(goodsInfo->GoodsNum), false)
                   : goodsInfo;
  // Blocks further taps during the shrink, which would draw a mystic piece again; DeleteMe turns
  // the button back on for the pool.
  if (auto* button = root->GetComponent<UIButton>()) button->SetInteractable(false);
  Close();
}

void LuckyBubbleItem::Close() {
  engine::Transform* transform = root->transform();
  // The pop-in may still be running and would scale the same transform against the shrink. The
  // flight is left running.
  sequence.Kill();
  sequence = engine::NewSequence()
                 .Append(engine::TweenScale(transform, 1.1f, 0.05f))
                 .Append(engine::TweenScale(transform, 0.0f, 0.2f))
                 .SetEase(engine::Ease::InQuart)
                 .SetTimeScale(static_cast<float>(timeScale))
                 .SetTarget(transform)
                 .OnComplete([this] { OpenClaimDialog(); });
}

void LuckyBubbleItem::OpenClaimDialog() {
  DeleteMe();
  // Looked up by the carried id, not the reward's, to match the id that GainPuzzle records.
  const bool needAds = !PrizesModel::Instance().IsFirstLuckyBubble(goodsInfo->GoodsId);
  CongratulationDialog::Open(
      rewardInfo, [this](float duration, bool success) { GainPuzzle(duration, success); }, needAds,
      "puzzle_flybubble", nullptr);
}

void LuckyBubbleItem::GainPuzzle(float /*duration*/, bool success) {
  PrizesModel& model = PrizesModel::Instance();
  // Copied out because goodsInfo may be gone with this bubble once ResetClock returns.
  const int carriedId = goodsInfo->GoodsId;
  if (success && !goodsInfo->IsGained && rewardInfo) {
    model.AddGoods2BagList(rewardInfo->GoodsId, static_cast<float>(rewardInfo->GoodsNum), false);
    goodsInfo->IsGained = true;
    Common::AppFace::Instance().Upload("puzzle_flybubble_get", "",
                                       model.GetGoodsNameByGoodsId(rewardInfo->GoodsId, true), "", "");
  }
  // The control lets go of this bubble here; nothing of it is touched afterwards.
  PrizesControl::Instance().ResetClock();
  // Recorded for a declined piece too, so the next bubble with this id asks for a video. The save
  // comes last so that it covers both the bag and this record.
  model.AddLuckyBubble(carriedId);
  model.SavePuzzlePrizesModel();
}

void LuckyBubbleItem::DeleteMe() {
  // The destructor calls this again after a normal end; the empty root makes that second call do
  // nothing.
  if (!root) return;
  // Must come before the recycling, or old tweens could move the object for its next user and call
  // back into this bubble.
  engine::KillTweens(root->transform());
  trajectoryIndex = 0;
  sequence = {};
  _tweener = {};
  if (auto* button = root->GetComponent<UIButton>()) {
    button->SetInteractable(true);
    // The handler holds this, so it must not stay on an object that goes back to the pool.
    button->OnClick(nullptr);
  }
  ResMgr::Instance().RecycleObject(root.Get());
  root = nullptr;
}

void LuckyBubbleItem::SetTimeScale(int scale) {
  // Stored as well as applied, because the next leg and the shrink read it when they create their
  // tweens.
  timeScale = scale;
  if (sequence.IsActive()) sequence.SetTimeScale(static_cast<float>(scale));
  if (_tweener.IsActive()) _tweener.SetTimeScale(static_cast<float>(scale));
}

}  // namespace PrizeGame::UI
