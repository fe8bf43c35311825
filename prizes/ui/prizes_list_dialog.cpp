/*
 * Shows the prize chosen by goodsId, filling the texts, progress and gallery from its config row
 * each time the dialog is shown. Points and pictures are cloned from two templates, kept in
 * parallel lists and reused by later shows, with the surplus hidden. Point toggles and drags both
 * end in GotoNextByIndex, which moves the content strip. Init has to run before OnShow, since it
 * finds the templates and measures the step between pictures.
 */
#include "prizes/ui/prizes_list_dialog.h"

#include <algorithm>

#include "engine/core/template.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "prizes/app_face.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_utils.h"
#include "prizes/ui/prize_progress.h"

namespace PrizeGame::UI {

namespace {

constexpr float kSlideSeconds = 0.5f;

std::shared_ptr<Data::PuzzleCfg> RowOf(int goodsId) {
  return ConfigMgr::Instance().GetConfig<Data::PuzzleCfg>(goodsId);
}

}  // namespace

void PrizesListDialog::Open(int goodsId) {
  const auto view = UIMgr::GetView<PrizesListDialog>();
  if (!view) return;
  view->goodsId = goodsId;
  AppFace::Instance().Open(*view);
}

void PrizesListDialog::Init() {
  // The button callbacks hold a weak pointer, so they do not keep the view alive and do nothing
  // once it is gone.
  std::weak_ptr<IView> weak = weak_from_this();
  if (auto* close = Find<UIButton>("Panel/btn_close")) {
    close->OnClick([weak](UIButton&) {
      if (auto self = weak.lock()) self->Close();
    });
  }
  name = Find<engine::Text>("Panel/des");
  lb_type = Find<engine::Text>("Panel/lb_type");
  lb_rate = Find<engine::Text>("Panel/progress/Text");
  progress = Find<engine::Image>("Panel/progress/Image");
  btn_claim = Find<UIButton>("Panel/btn_claim");
  pointItem = Find("Panel/point");
  pointContent = Find<engine::Transform>("Panel/points");
  iconItem = Find("Panel/Scroll View/Viewport/item");
  iconContent = Find<engine::RectTransform>("Panel/Scroll View/Viewport/Content");
  UIMgr::SetActive(pointItem.Get(), false);
  UIMgr::SetActive(iconItem.Get(), false);
  pointItems.clear();
  iconItems.clear();
  if (iconItem) {
    // The template's width becomes the page step: at 300, picture 2 sits at x 600 and the strip
    // moves to -600 to show it.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(iconItem->transform())) startPosX = rect->rect().width;
  }
  if (btn_claim) {
    btn_claim->OnClick([weak](UIButton&) {
      if (auto self = std::static_pointer_cast<PrizesListDialog>(weak.lock())) self->OnClaim();
    });
  }
}

void PrizesListDialog::OnLanguage() { SetLabel(Find<engine::Text>("Panel/btn_claim/Text"), PuzzleUtils::GetMessage(4)); }

void PrizesListDialog::OnShow() {
  PrizesModel& model = PrizesModel::Instance();
  const auto row = RowOf(goodsId);
  SetLabel(name.Get(), model.GetGoodsNameByGoodsId(goodsId, true));
  SetLabel(lb_type.Get(), row ? PuzzleUtils::GetMessage(row->title) : "");
  // Without a config row the target is 1 and the gallery below stays empty.
  setProgress(model.GetGoodsNumByGoodsId(goodsId), row ? static_cast<float>(row->param1) : 1.0f);

  const std::vector<std::string> paths = row ? row->showPaths : std::vector<std::string>{};
  // Runs over the longer list: with 3 paths and 5 old points, 0 to 2 are refilled and 3 and 4
  // hidden; with 5 paths and 3 points, two more pairs are cloned.
  const size_t count = std::max(paths.size(), pointItems.size());
  for (size_t i = 0; i < count; ++i) {
    if (i >= paths.size()) {
      pointItems[i]->SetActive(false);
      UIMgr::SetActive(iconItems[i].Get(), false);
      continue;
    }
    if (i >= pointItems.size()) {
      if (!pointItem || !pointContent || !iconItem || !iconContent) break;
      auto point = engine::Instantiate(pointItem.Get(), pointContent.Get());
      auto picture = engine::Instantiate(iconItem.Get(), iconContent.Get());
      if (!point.Ok() || !picture.Ok()) break;
      // Both lists grow together by one entry, so the same i is valid in either.
      pointItems.push_back(std::make_unique<PointItem>(*point, this));
      pointItems.back()->Init();
      iconItems.emplace_back(*picture);
      if (auto* rect = dynamic_cast<engine::RectTransform*>((*picture)->transform())) {
        rect->SetAnchoredPosition({startPosX * static_cast<float>(i), rect->anchoredPosition().y});
      }
    }
    pointItems[i]->SetIndex(static_cast<int>(i));
    SetPuzzleSprite(Find<engine::Image>(iconItems[i].Get(), "Image", false), paths[i]);
    pointItems[i]->SetActive(true);
    UIMgr::SetActive(iconItems[i].Get(), true);
  }
  index = 0;
  // init is true because target 0 equals the index just reset, and the call would otherwise return
  // without moving the strip.
  if (!pointItems.empty() && !paths.empty()) GotoNextByIndex(0, true);
}

int PrizesListDialog::PictureCount() const {
  const auto row = RowOf(goodsId);
  return row ? static_cast<int>(row->showPaths.size()) : 0;
}

void PrizesListDialog::GotoNextByIndex(int target, bool init) {
  // Both upper limits are needed: hidden points of a longer gallery stay in pointItems, and a
  // failed clone can leave fewer points than paths.
  if (target < 0 || target >= PictureCount() || target >= static_cast<int>(pointItems.size())) return;
  const int previous = index;
  // Stored before the toggle is switched on: if its listener calls back with the same target, that
  // call finds nothing to change and returns.
  index = target;
  if (target == previous && !init) return;
  pointItems[static_cast<size_t>(target)]->IsOn();
  if (!iconContent) return;
  const float x = -(startPosX * static_cast<float>(target));
  // Ends a slide still under way, which would otherwise keep pulling the strip towards its old
  // target.
  engine::KillTweens(iconContent.Get());
  if (init) {
    iconContent->SetAnchoredPosition({x, iconContent->anchoredPosition().y});
  } else {
    engine::TweenLocalMoveX(iconContent.Get(), x, kSlideSeconds);
  }
}

void PrizesListDialog::setProgress(float have, float need) {
  rateNum = ProgressFill(have, need);
  if (progress) progress->SetFillAmount(rateNum);
  SetLabel(lb_rate.Get(), ProgressText(have, need));
  // The fill is clamped, so it is exactly 1 for an amount at or above a positive target. A target
  // of 0 gives a fill of 0 and keeps the button hidden.
  UIMgr::SetActive(btn_claim ? btn_claim->gameObject() : nullptr, rateNum >= 1);
}

void PrizesListDialog::OnClaim() {
  if (rateNum < 1) return;
  const auto row = RowOf(goodsId);
  if (!row) return;
  PrizesModel& model = PrizesModel::Instance();
  model.GiveOutRewards(goodsId, row->rewardNum, row->param1);
  // Reads the bag again after the payout, so the fill and the claim button follow the amount that
  // is left.
  setProgress(model.GetGoodsNumByGoodsId(goodsId), static_cast<float>(row->param1));
}

void PrizesListDialog::OnClose() {
  if (iconContent) engine::KillTweens(iconContent.Get());
}

void PrizesListDialog::OnDestroy() {
  for (auto& point : pointItems) point->DeleteMe();
  for (auto& picture : iconItems) {
    if (picture) engine::GameObject::Destroy(picture.Get());
  }
  pointItems.clear();
  iconItems.clear();
}

}  // namespace PrizeGame::UI
