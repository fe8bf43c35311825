/*
 * Draws one wheel slot and carries out the win when the wheel stops on it. SetSelected settles the
 * piece to give and opens the congratulation dialog, whose callback leads to GainPuzzle; that
 * fills the bag, marks the slot, saves, and after a wait calls the screen's FinishSpin. goodsInfo
 * is the piece on offer and rewardInfo the one given, which can differ for a mystic piece.
 */
#include "prizes/ui/spin_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/app_face.h"
#include "framework/ui/base_view.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_utils.h"
#include "prizes/ui/congratulation_dialog.h"
#include "prizes/ui/prize_progress.h"
#include "prizes/ui/puzzle_prizes_view.h"

namespace PrizeGame::UI {

namespace {

// The wheel rests this long after the fill before it is ready again.
constexpr float kRestSeconds = 0.5f;

}  // namespace

void SpinItem::Init() {
  if (!root) return;
  choice = PuzzleUtils::Find(root.Get(), "choice");
  icon = PuzzleUtils::Find<engine::Image>(root.Get(), "icon");
  name = PuzzleUtils::Find<engine::Text>(root.Get(), "name");
  inited = true;
  UpdateItem(goodsInfo, true);
}

void SpinItem::UpdateItem(std::shared_ptr<PuzzleInfo> slotPiece, bool play) {
  goodsInfo = std::move(slotPiece);
  // The piece is kept even before Init, which then draws it. Null empties the slot but leaves the
  // widgets as they were.
  if (!goodsInfo || !inited) return;
  PrizesModel& model = PrizesModel::Instance();
  if (choice) choice->SetActive(goodsInfo->IsGained);
  SetLabel(name.Get(), model.GetGoodsNameByGoodsId(goodsInfo->GoodsId, false));
  SetPuzzleSprite(icon.Get(), model.GetGoodsIconByGoodsId(goodsInfo->GoodsId, false));
  if (play) Show();
}

bool SpinItem::markShown() const { return choice && choice->activeSelf(); }

void SpinItem::Show() {
  // Grows from nothing to 110 % in 0.2 s and settles at full size in 0.1 s. It needs root, which
  // Init requires before it sets inited.
  engine::Transform* transform = root->transform();
  transform->SetLocalScale(glm::vec3(0));
  engine::NewSequence()
      .Append(engine::TweenScale(transform, 1.1f, 0.2f))
      .Append(engine::TweenScale(transform, 1.0f, 0.1f))
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(transform);
}

void SpinItem::SetActive(bool active) {
  if (root) root->SetActive(active);
}

void SpinItem::SetSelected() {
  if (!goodsInfo) return;
  PrizesModel& model = PrizesModel::Instance();
  // The draw for a mystic piece is made once, before the dialog opens, so the piece shown there is
  // the one GainPuzzle adds.
  rewardInfo = model.IsMysticPuzzle(goodsInfo->GoodsId)
                   ? model.RandomOncePuzzle(goodsInfo->GoodsId, static_cast<float>(goodsInfo->GoodsNum), false)
                   : goodsInfo;
  CongratulationDialog::Open(
      rewardInfo, [this](float duration, bool success) { GainPuzzle(duration, success); }, false, "", nullptr);
}

void SpinItem::GainPuzzle(float duration, bool success) {
  // A second success for the same slot stops at IsGained, so the piece is added to the bag once.
  if (!success || !goodsInfo || goodsInfo->IsGained || !rewardInfo) return;
  PrizesModel& model = PrizesModel::Instance();
  model.AddGoods2BagList(rewardInfo->GoodsId, static_cast<float>(rewardInfo->GoodsNum), false);
  // The mark goes on the offered piece, since the slot is what is used up. It must precede the
  // save and UpdateItem, which shows it.
  goodsInfo->IsGained = true;
  // Stored with the bag at once, so a won slot never comes back after a crash.
  model.SavePuzzlePrizesModel();
  UpdateItem(goodsInfo, false);
  // The delayed call holds the screen and not this item. A duration of 1.5 gives a wait of 2
  // seconds.
  PuzzlePrizesView* screen = parent;
  BaseView::WaitForSeconds(duration + kRestSeconds, [screen] { screen->FinishSpin(); });
  Common::AppFace::Instance().Upload("puzzle_spin_get", "", model.GetGoodsNameByGoodsId(rewardInfo->GoodsId, true), "",
                                     "");
}

}  // namespace PrizeGame::UI
