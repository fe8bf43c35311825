#include "withdraw/ui/withdraw_component_view.h"

#include <algorithm>
#include <cctype>

#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/new_link_text.h"
#include "framework/widgets/ui_button.h"
#include "withdraw/app_face.h"
#include "withdraw/card_cfg.h"
#include "withdraw/const_method_type.h"
#include "withdraw/ui/withdraw_display.h"
#include "withdraw/ui/withdraw_instruction_dialog.h"
#include "withdraw/ui/withdraw_pay_item.h"
#include "withdraw/ui/withdraw_task_item.h"
#include "withdraw/withdraw_controller.h"

namespace WithdrawComponent {

namespace {

// A campaign's method goes first; the row then holds at most this many.
constexpr size_t kMaxMethodsWithCampaign = 8;

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

template <class Item>
Item* MakeItem(const char* templatePath, engine::ScrollRect* scroller) {
  // A missing scroller, content or pooled object gives null, and the callers then skip the entry,
  // so the item lists gain no null items.
  if (!scroller || !scroller->content()) return nullptr;
  engine::GameObject* made = ResMgr::Instance().GetObjectFromPool(templatePath, scroller->content(), 0);
  return made ? made->GetComponent<Item>() : nullptr;
}

}  // namespace

void WithdrawComponentView::OpenScreen() {
  if (const auto view = UIMgr::GetView<WithdrawComponentView>()) AppFace::Instance().Open(*view);
}

void WithdrawComponentView::OpenWithGuide(int index) {
  const auto view = UIMgr::GetView<WithdrawComponentView>();
  if (!view) return;
  // Opening comes before the finger is set, because OnShow hides the finger of the last target.
  AppFace::Instance().Open(*view);
  // Items are listed in reverse table order, so the index-th card of the table sits at count - 1 - index.
  const int position = static_cast<int>(view->itemTasks.size()) - 1 - index;
  // With 5 cards listed, index 0 maps to position 4 and index 4 to position 0. Index 5 gives -1
  // and index -1 gives 5, so both ends need the check.
  if (position < 0 || position >= static_cast<int>(view->itemTasks.size())) return;
  view->_lastTargetTaskItem = view->itemTasks[static_cast<size_t>(position)];
  if (view->_lastTargetTaskItem) view->_lastTargetTaskItem->SetGuide();
}

std::vector<int> WithdrawComponentView::MethodList() {
  const WithdrawController& controller = WithdrawController::Instance();
  const auto currency = controller.GetCurrencyCfg();
  std::vector<int> methods = currency ? currency->CountryMethods() : std::vector<int>{};
  const int campaign = ConstMethodType::GetMethodType(Lower(controller.Campaign));
  if (campaign >= 1) {
    methods.insert(methods.begin(), campaign);
    // Eight currency methods plus the campaign's make nine, and the last one drops out. Without a
    // campaign, a type below 1, the currency's list is returned uncut.
    if (methods.size() > kMaxMethodsWithCampaign) methods.pop_back();
  }
  return methods;
}

void WithdrawComponentView::Init() {
  pay_scroller = Find<engine::ScrollRect>("Panel/pay_scroller");
  task_scroller = Find<engine::ScrollRect>("Panel/task_scroller");
  checkToggle = Find<engine::Toggle>("Panel/CheckToggle");
  if (auto* title = Find<engine::Text>("Panel/Header/Title")) title->SetText(Message("cash_out"));
  LinkText = Find<NewLinkText>("Panel/LinkText");
  if (LinkText) {
    LinkText->SetText("<a href=1>" + Message("agree") + "</a>");
    LinkText->onHrefClick().AddListener([](const std::string&) { WithdrawInstructionDialog::OpenDialog(); });
  }
  std::weak_ptr<IView> weak = weak_from_this();
  if (auto* back = Find<UIButton>("Panel/backBtn")) {
    back->OnClick([weak](UIButton&) {
      if (auto self = weak.lock()) self->Close();
    });
  }
  SelectPayTypeNotices.Add([weak](int select) {
    if (auto self = std::static_pointer_cast<WithdrawComponentView>(weak.lock())) self->SelectPayTypeHandler(select);
  });

  const std::vector<int> methods = MethodList();
  if (!methods.empty()) CurrentPayType = methods.front();
  for (int code : methods) {
    if (auto* item = MakeItem<WithdrawPayItem>("Prefabs/WithdrawPayItem", pay_scroller.Get())) {
      item->SetData(code);
      payItems.emplace_back(item);
    }
  }
  const auto cards = ConfigMgr::Instance().GetAllConfig<CardCfg>();
  const std::vector<int>& shown = WithdrawController::Instance().ShowTypeList;
  for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
    if (std::find(shown.begin(), shown.end(), (*card)->showType) == shown.end()) continue;
    if (auto* item = MakeItem<WithdrawTaskItem>("Prefabs/WithdrawTaskItem", task_scroller.Get())) {
      item->SetData(*card);
      itemTasks.emplace_back(item);
    }
  }
}

void WithdrawComponentView::OnShow() {
  // Raising the stored selection again makes the items draw their marks and icons without waiting
  // for a tap.
  SelectPayTypeNotices.Raise(CurrentPayType);
  haveGetTask = false;
  if (_lastTargetTaskItem) _lastTargetTaskItem->HideGuide();
}

void WithdrawComponentView::OnClose() { WithdrawController::CloseWithdrawComponentNotice.Raise(haveGetTask); }

void WithdrawComponentView::AdjustSafeArea() {
  engine::Transform* top = root();
  if (!top || top->childCount() == 0) return;
  // The adjustment goes to the first child of the root, not the root itself; a child that is no
  // RectTransform is handed on as null.
  BaseView::AdjustSafeArea(dynamic_cast<engine::RectTransform*>(top->GetChild(0)));
}

}  // namespace WithdrawComponent
