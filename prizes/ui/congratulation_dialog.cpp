/*
 * Shows one piece and turns the player's choice into a single callback. The static Open stores the
 * request in the view before showing it, and OnShow reads that request to fill the labels, the bar
 * and the choice of buttons. A claim, direct or after a video, reports success, then animates the
 * bar to the new count, and the end of that animation closes the dialog. Declining reports failure
 * and closes at once. The answered flag, reset by Open, lets just one of these results through.
 */
#include "prizes/ui/congratulation_dialog.h"

#include <utility>

#include "engine/tween/target_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"
#include "framework/core/notice_center.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "prizes/app_face.h"
#include "prizes/e_notice.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_utils.h"
#include "prizes/ui/prize_progress.h"

namespace PrizeGame::UI {

namespace {

// The two claim buttons share one handler, and OnClaim tells them apart by these keys.
constexpr int kFreeClaimKey = 0;
constexpr int kVideoClaimKey = 1;

// The target of the piece's prize; 1 when the table has no row, so the bar still reads.
float TargetOf(int goodsId) {
  const auto row = ConfigMgr::Instance().GetConfig<Data::PuzzleCfg>(goodsId);
  return row ? static_cast<float>(row->param1) : 1.0f;
}

}  // namespace

void CongratulationDialog::Open(std::shared_ptr<PuzzleInfo> puzzleInfo, ResultCallback callback, bool needAds,
                                std::string tab, std::function<void()> closeCallback) {
  const auto view = UIMgr::GetView<CongratulationDialog>();
  if (!view) return;
  view->puzzleInfo = std::move(puzzleInfo);
  view->callBack = std::move(callback);
  view->needADs = needAds;
  view->tab = std::move(tab);
  view->closeCallback = std::move(closeCallback);
  // The view may have served an earlier opening; with the flag still set, both Claim and OnThanks
  // would return without doing anything.
  view->answered = false;
  AppFace::Instance().Open(*view);
}

void CongratulationDialog::Init() {
  name = Find<engine::Text>("Panel/name");
  lb_rate = Find<engine::Text>("Panel/progress/Text");
  progress = Find<engine::Image>("Panel/progress/Image");
  icon = Find<engine::Image>("Panel/icon");
  btn_claim = Find<UIButton>("Panel/btn_claim");
  btn_claim_ad = Find<UIButton>("Panel/btn_claim_ad");
  btn_thanks = Find<UIButton>("Panel/btn_thanks");
  // The handlers belong to buttons inside this view, so a strong pointer in them could keep the
  // view alive through its own children.
  std::weak_ptr<IView> weak = weak_from_this();
  const auto onClaim = [weak](UIButton& button) {
    if (auto self = std::static_pointer_cast<CongratulationDialog>(weak.lock())) self->OnClaim(button);
  };
  if (btn_claim) btn_claim->SetKey(kFreeClaimKey).OnClick(onClaim);
  if (btn_claim_ad) btn_claim_ad->SetKey(kVideoClaimKey).OnClick(onClaim);
  if (btn_thanks) {
    btn_thanks->OnClick([weak](UIButton&) {
      if (auto self = std::static_pointer_cast<CongratulationDialog>(weak.lock())) self->OnThanks();
    });
  }
}

void CongratulationDialog::OnLanguage() {
  SetLabel(Find<engine::Text>("Panel/btn_claim/Text"), PuzzleUtils::GetMessage(4));
  SetLabel(Find<engine::Text>("Panel/btn_claim_ad/Text"), PuzzleUtils::GetMessage(4));
  // The decline label sits on the button object itself, not on a Text child as with the claim
  // buttons.
  SetLabel(Find<engine::Text>("Panel/btn_thanks"), PuzzleUtils::GetMessage(5));
}

void CongratulationDialog::OnShow() {
  if (!puzzleInfo) return;
  PrizesModel& model = PrizesModel::Instance();
  const int goodsId = puzzleInfo->GoodsId;
  SetLabel(name.Get(), model.GetGoodsNameByGoodsId(goodsId, true));
  setProgress(model.GetGoodsNumByGoodsId(goodsId), TargetOf(goodsId), true);
  SetPuzzleSprite(icon.Get(), model.GetGoodsIconByGoodsId(goodsId, true));
  // A free opening shows only the free claim; one with video shows the video claim and the decline
  // button.
  UIMgr::SetActive(btn_claim ? btn_claim->gameObject() : nullptr, !needADs);
  UIMgr::SetActive(btn_claim_ad ? btn_claim_ad->gameObject() : nullptr, needADs);
  UIMgr::SetActive(btn_thanks ? btn_thanks->gameObject() : nullptr, needADs);
}

void CongratulationDialog::setProgress(float have, float need, bool init) {
  SetLabel(lb_rate.Get(), ProgressText(have, need));
  if (!progress) return;
  // A fill left over from an earlier claim would go on moving the bar and close the dialog when it
  // ended.
  fillTween.Kill();
  const float fill = ProgressFill(have, need);
  if (init) {
    progress->SetFillAmount(fill);
    return;
  }
  std::weak_ptr<IView> weak = weak_from_this();
  fillTween = engine::TweenFill(progress.Get(), fill, duration).OnComplete([weak] {
    if (auto self = weak.lock()) self->Close();
  });
}

void CongratulationDialog::OnClaim(UIButton& button) {
  if (button.Key != kVideoClaimKey) {
    Claim();
    return;
  }
  std::weak_ptr<IView> weak = weak_from_this();
  Common::AppFace::Instance().WatchVideo(
      [weak](bool success) {
        // A video that was not completed leaves answered false, so the player can try again or
        // decline.
        if (!success) return;
        if (auto self = std::static_pointer_cast<CongratulationDialog>(weak.lock())) self->Claim();
      },
      tab, "");
}

void CongratulationDialog::Claim() {
  if (!puzzleInfo || answered) return;
  // Set before the callback runs, so a second tap or a late video result cannot give the piece
  // twice.
  answered = true;
  // Runs before the count is read below: the bubbles add the piece to the bag in this callback, so
  // the bar then moves to the count with the new piece. They also receive the fill time, 0.5
  // seconds.
  if (callBack) callBack(duration, true);
  const int goodsId = puzzleInfo->GoodsId;
  setProgress(PrizesModel::Instance().GetGoodsNumByGoodsId(goodsId), TargetOf(goodsId), false);
}

void CongratulationDialog::OnThanks() {
  if (answered) return;
  answered = true;
  NoticeCenter::Instance().SentNotification(static_cast<int>(ENotice::PassPuzzleReward));
  if (callBack) callBack(0, false);
  Close();
}

void CongratulationDialog::OnClose() {
  // The bubbles pass nullptr here, and calling an empty std::function would throw.
  if (closeCallback) closeCallback();
}

}  // namespace PrizeGame::UI
