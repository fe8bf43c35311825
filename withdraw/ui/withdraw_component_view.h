#pragma once
// The withdraw screen: a row of payment-method buttons and the redeemable cards, in reverse table
// order. The selected method carries over to every card without a task under way.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/full_view.h"
#include "withdraw/notice_list.h"

namespace engine {
class ScrollRect;
class Toggle;
}  // namespace engine
class NewLinkText;

namespace WithdrawComponent {

class WithdrawPayItem;
class WithdrawTaskItem;

class WithdrawComponentView : public FullView {
 public:
  /// The selected payment-method code, raised by a tap on a method and by every show.
  static inline NoticeList<int> SelectPayTypeNotices;
  static inline int CurrentPayType = 0;
  /// A card was claimed since the screen was last shown.
  static inline bool haveGetTask = false;

  std::string Path() const override { return "Prefabs/WithdrawComponentView"; }
  EViewType ViewType() const override { return EViewType::Middle; }

  using BaseView::Open;
  /// Opens through the withdraw component's face.
  static void OpenScreen();
  /// Opens the screen with the guide finger on the index-th card of the table.
  static void OpenWithGuide(int index);

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override {}
  void UpdateData(int /*code*/) override {}
  void AdjustSafeArea() override;
  void SelectPayTypeHandler(int select) { CurrentPayType = select; }

  const std::vector<engine::Ref<WithdrawTaskItem>>& cards() const { return itemTasks; }
  const std::vector<engine::Ref<WithdrawPayItem>>& methods() const { return payItems; }
  /// The methods the row lists: the currency's, with the campaign's method first.
  static std::vector<int> MethodList();

 private:
  engine::Ref<engine::ScrollRect> pay_scroller, task_scroller;
  engine::Ref<engine::Toggle> checkToggle;
  engine::Ref<NewLinkText> LinkText;
  std::vector<engine::Ref<WithdrawPayItem>> payItems;
  std::vector<engine::Ref<WithdrawTaskItem>> itemTasks;
  engine::Ref<WithdrawTaskItem> _lastTargetTaskItem;
};

}  // namespace WithdrawComponent
