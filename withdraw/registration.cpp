#include "withdraw/registration.h"

#include "engine/core/component_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "withdraw/ui/withdraw_pay_item.h"
#include "withdraw/ui/withdraw_task_item.h"
#include "withdraw/withdraw_mgr.h"

namespace WithdrawComponent {

void RegisterWithdrawComponents() {
  engine::ComponentRegistry::Register<WithdrawMgr>("WithdrawMgr");
  engine::ComponentRegistry::Register<WithdrawPayItem>("WithdrawPayItem")
      .Field("payIcon", &WithdrawPayItem::payIcon)
      .Field("SelectImg", &WithdrawPayItem::SelectImg);
  engine::ComponentRegistry::Register<WithdrawTaskItem>("WithdrawTaskItem")
      .Field("Coin", &WithdrawTaskItem::Coin)
      .Field("Gem", &WithdrawTaskItem::Gem)
      .Field("Sprite_777", &WithdrawTaskItem::Sprite_777)
      .Field("ABCSprite", &WithdrawTaskItem::ABCSprite)
      .Field("Other_1", &WithdrawTaskItem::Other_1)
      .Field("Other_2", &WithdrawTaskItem::Other_2);
}

}  // namespace WithdrawComponent
