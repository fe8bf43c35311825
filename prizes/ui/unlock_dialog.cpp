/*
 * Shows how far a requirement is met: Open stores the amount, target and tip on the view before
 * opening it, and OnShow writes them to the widgets.
 */
#include "prizes/ui/unlock_dialog.h"

#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "prizes/app_face.h"
#include "prizes/ui/prize_progress.h"

namespace PrizeGame::UI {

void UnlockDialog::Open(float have, float need, std::string tips) {
  const auto view = UIMgr::GetView<UnlockDialog>();
  if (!view) return;
  view->have = have;
  view->condition = need;
  view->tips = std::move(tips);
  AppFace::Instance().Open(*view);
}

void UnlockDialog::Init() {
  progress = Find<engine::Image>("Panel/progress/Image");
  lb_rate = Find<engine::Text>("Panel/progress/Text");
  // The close button holds the view weakly, so it does not keep it alive.
  std::weak_ptr<IView> weak = weak_from_this();
  if (auto* close = Find<UIButton>("Panel/btn_close")) {
    close->OnClick([weak](UIButton&) {
      if (auto self = weak.lock()) self->Close();
    });
  }
}

void UnlockDialog::OnShow() {
  SetLabel(Find<engine::Text>("Panel/des"), tips);
  setProgress(have, condition);
}

void UnlockDialog::setProgress(float haveValue, float need) {
  // Only the fill is limited: 7 of 5 shows a full bar, while the text keeps the real numbers, 7/5.
  if (progress) progress->SetFillAmount(ProgressFill(haveValue, need));
  SetLabel(lb_rate.Get(), ProgressText(haveValue, need));
}

}  // namespace PrizeGame::UI
