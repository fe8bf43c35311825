/*
 * Fills one entry of the prize list from the prize's config row and the amount in the bag. Init
 * finds the widgets under root and then runs UpdateItem, which can be called again whenever
 * amounts change.
 */
#include "prizes/ui/puzzle_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "framework/ui/base_view.h"
#include "framework/widgets/ui_button.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_utils.h"
#include "prizes/ui/prize_progress.h"
#include "prizes/ui/prizes_list_dialog.h"

namespace PrizeGame::UI {

void PuzzleItem::Init() {
  if (!root) return;
  icon = PuzzleUtils::Find<engine::Image>(root.Get(), "icon");
  progress = PuzzleUtils::Find<engine::Image>(root.Get(), "progress/Image");
  name = PuzzleUtils::Find<engine::Text>(root.Get(), "name");
  rate = PuzzleUtils::Find<engine::Text>(root.Get(), "progress/Text");
  if (auto* button = PuzzleUtils::Find<UIButton>(root.Get(), "icon")) {
    // The id is copied into the callback, so a tap does not depend on this item still existing.
    const int id = goodsId;
    button->OnClick([id](UIButton&) { PrizesListDialog::Open(id); });
  }
  inited = true;
  UpdateItem();
}

void PuzzleItem::UpdateItem() {
  // Nothing is drawn before Init has found the widgets. An id without a config row leaves the
  // shown values as they were.
  if (!inited || goodsId == 0) return;
  const auto row = ConfigMgr::Instance().GetConfig<Data::PuzzleCfg>(goodsId);
  if (!row) return;
  goodsNum = PrizesModel::Instance().GetGoodsNumByGoodsId(goodsId);
  SetLabel(name.Get(), PuzzleUtils::GetMessage(row->name));
  setProgress(goodsNum, static_cast<float>(row->param1));
  SetPuzzleSprite(icon.Get(), row->icon);
}

void PuzzleItem::setProgress(float have, float need) {
  // The fill is clamped but the text is not: 12 of 10 gives a full bar and reads 12/10.
  rateNum = ProgressFill(have, need);
  if (progress) progress->SetFillAmount(rateNum);
  SetLabel(rate.Get(), ProgressText(have, need));
}

void PuzzleItem::SetActive(bool active) {
  if (root) root->SetActive(active);
}

void PuzzleItem::DeleteMe() {
  if (root) ResMgr::Instance().RecycleObject(root.Get());
}

}  // namespace PrizeGame::UI
