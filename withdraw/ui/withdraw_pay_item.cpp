/*
 * Ties one method button to the selection shared by the withdraw screen. A tap does not set the
 * mark itself but raises the item's code, and the listener added in SetData compares that code
 * with its own, so the chosen item gains its mark and its siblings lose theirs by the same path.
 */
#include "withdraw/ui/withdraw_pay_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "framework/widgets/ui_button.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_display.h"

namespace WithdrawComponent {

void WithdrawPayItem::Awake() {
  if (SelectImg) SelectImg->SetActive(false);
  engine::Ref<WithdrawPayItem> self(this);
  if (auto* button = gameObject()->GetComponent<UIButton>()) {
    button->OnClick([self](UIButton&) {
      if (self) self->Choose();
    });
  }
}

void WithdrawPayItem::SetData(int type) {
  _payType = type;
  engine::Ref<WithdrawPayItem> self(this);
  // Each call adds another listener to the static list, so SetData belongs once to an item's
  // setup.
  WithdrawComponentView::SelectPayTypeNotices.Add([self](int selected) {
    if (self) self->UpdatePayView(selected);
  });
  if (payIcon) payIcon->SetSprite(MethodIcon(type));
}

void WithdrawPayItem::UpdatePayView(int changePayType) {
  if (SelectImg) SelectImg->SetActive(changePayType == _payType);
}

void WithdrawPayItem::Choose() { WithdrawComponentView::SelectPayTypeNotices.Raise(_payType); }

}  // namespace WithdrawComponent
