/*
 * Runs one bubble as a loop of offer, collection and replacement. Init finds the child objects and
 * shows the first offer; the end of the pop-in starts the bobbing, which restarts itself whenever
 * a leg completes. A tap leads through the video and the dialog to GainPuzzle, which puts the
 * reward in the shared model, and Close then leads to a new draw and the next pop-in. Button,
 * tween and dialog callbacks hold a plain this, so the item must outlive them.
 */
#include "prizes/ui/bubble_item.h"

#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/app_face.h"
#include "framework/widgets/ui_button.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_utils.h"
#include "prizes/ui/congratulation_dialog.h"
#include "prizes/ui/prize_progress.h"
#include "prizes/ui/puzzle_prizes_view.h"

namespace PrizeGame::UI {

namespace {

constexpr float kBobHeight = 10;
constexpr float kBobSeconds = 2.5f;

}  // namespace

void BubbleItem::Init() {
  if (!root) return;
  puzzle = PuzzleUtils::Find(root.Get(), "Image");
  icon = PuzzleUtils::Find<engine::Image>(root.Get(), "icon");
  collectText = PuzzleUtils::Find<engine::Text>(root.Get(), "btn_collect/Text");
  if (auto* collect = PuzzleUtils::Find<UIButton>(root.Get(), "btn_collect")) {
    collect->OnClick([this](UIButton&) { OnCollect(); });
  }
  // Must be set before UpdateItem, which returns at once while it is false.
  inited = true;
  UpdateItem(goodsInfo, index, true);
  // Show moves the root only once bobbing has begun, so this still reads the resting position.
  startPos = root->transform()->localPosition();
}

void BubbleItem::UpdateItem(std::shared_ptr<PuzzleInfo> offer, int offerIndex, bool play) {
  if (!offer || !inited) return;
  if (play) Show();
  index = offerIndex;
  goodsInfo = std::move(offer);
  PrizesModel& model = PrizesModel::Instance();
  if (puzzle) puzzle->SetActive(!model.IsMysticPuzzle(goodsInfo->GoodsId));
  SetPuzzleSprite(icon.Get(), model.GetGoodsIconByGoodsId(goodsInfo->GoodsId, false));
}

void BubbleItem::Show() {
  engine::Transform* transform = root->transform();
  // A pop-in restarts the bobbing from the resting place.
  popTween.Kill();
  bobTween.Kill();
  if (isPlaying) transform->SetLocalPosition(startPos);
  flag = 1;
  isPlaying = false;
  transform->SetLocalScale(glm::vec3(0));
  popTween = engine::NewSequence()
                 .Append(engine::TweenScale(transform, 1.1f, 0.2f))
                 .Append(engine::TweenScale(transform, 1.0f, 0.05f))
                 .SetEase(engine::Ease::OutQuad)
                 .SetTarget(transform)
                 .OnComplete([this] { PlayAnimation(); });
  SetLabel(collectText.Get(), PuzzleUtils::GetMessage(3));
}

void BubbleItem::PlayAnimation() {
  engine::Transform* transform = root->transform();
  engine::Sequence bob = engine::NewSequence();
  // Only the first rise after a pop-in waits, for 0.1 to 1 second, so bubbles shown together tend
  // to bob out of step.
  if (!isPlaying && flag == 1) bob.AppendInterval(engine::Random::Shared().Range(0.1f, 1.0f));
  isPlaying = true;
  // The goal is taken from the resting place, not the current height, so the bob does not drift:
  // with startPos.y at 100 the bubble goes to 110, then 90, then 110. The first leg covers 10
  // units and later ones 20, in the same 2.5 seconds.
  bobTween = bob.Append(engine::TweenLocalMoveY(transform, startPos.y + static_cast<float>(flag) * kBobHeight, kBobSeconds))
                 .SetEase(engine::Ease::InQuad)
                 .SetTarget(transform)
                 .OnComplete([this] {
                   flag = -flag;
                   PlayAnimation();
                 });
}

void BubbleItem::OnCollect() {
  if (!goodsInfo || parent->spinning()) return;
  Common::AppFace::Instance().WatchVideo(
      [this](bool success) {
        // The video ends some time after the tap, so the offer is checked again here.
        if (!success || !goodsInfo || goodsInfo->IsGained) return;
        PrizesModel& model = PrizesModel::Instance();
        // A mystic offer is drawn into its piece before the dialog opens, so the dialog shows the
        // same piece that GainPuzzle later adds.
        rewardInfo = model.IsMysticPuzzle(goodsInfo->GoodsId)
                         ? model.RandomOncePuzzle(goodsInfo->GoodsId, static_cast<float>(goodsInfo->GoodsNum), false)
                         : goodsInfo;
        CongratulationDialog::Open(
            rewardInfo, [this](float duration, bool taken) { GainPuzzle(duration, taken); }, false, "", nullptr);
      },
      "puzzle_6bubble", "");
}

void BubbleItem::GainPuzzle(float duration, bool success) {
  // A declined piece leaves the offer in place, and the bubble can be tapped again.
  if (!success || !goodsInfo) return;
  if (!goodsInfo->IsGained && rewardInfo) {
    PrizesModel& model = PrizesModel::Instance();
    model.AddGoods2BagList(rewardInfo->GoodsId, static_cast<float>(rewardInfo->GoodsNum), false);
    // The flag goes on the offer, which may be a different object from the reward; it is what
    // OnCollect tests.
    goodsInfo->IsGained = true;
    // Stored with the bag at once, so a taken offer never comes back after a crash.
    model.SavePuzzlePrizesModel();
    UpdateItem(goodsInfo, index, false);
    Common::AppFace::Instance().Upload("puzzle_6bubble_get", "", model.GetGoodsNameByGoodsId(rewardInfo->GoodsId, true),
                                       "", "");
  }
  Close(duration);
}

void BubbleItem::Close(float duration) {
  engine::Transform* transform = root->transform();
  popTween.Kill();
  // The wait is the dialog's own fill time, so the shrink begins about when the bar is full.
  popTween = engine::NewSequence()
                 .AppendInterval(duration)
                 .Append(engine::TweenScale(transform, 1.1f, 0.05f))
                 .Append(engine::TweenScale(transform, 0.0f, 0.2f))
                 .SetEase(engine::Ease::InQuart)
                 .SetTarget(transform)
                 .OnComplete([this] { RandomNewPuzzle(); });
}

void BubbleItem::SetActive(bool active) {
  if (root) root->SetActive(active);
}

void BubbleItem::RandomNewPuzzle() {
  PrizesModel& model = PrizesModel::Instance();
  std::shared_ptr<PuzzleInfo> fresh = model.RandomOncePuzzle(0, 0, false);
  if (!fresh) return;
  if (index >= 0 && index < static_cast<int>(model.bubbleInfos.size())) {
    model.bubbleInfos[static_cast<size_t>(index)] = fresh;
    model.SaveBubbleInfos2Prefs();
  }
  UpdateItem(fresh, index, true);
}

}  // namespace PrizeGame::UI
