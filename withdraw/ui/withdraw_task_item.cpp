/*
 * Drives one card of the withdraw screen through four states: UnActive while the balance is short,
 * Active once it can be claimed, Progress while its task is being counted and Processing when the
 * count is met. UpdateTaskView derives the state afresh from the stored task, the balance and the
 * task progress, and the controller's notices lead back to it. The state then decides which panel
 * shows, whether the method icon follows the screen's selection, what FixedUpdate refreshes and
 * whether a tap opens the submit dialog.
 */
#include "withdraw/ui/withdraw_task_item.h"

#include "engine/base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "framework/ui/base_view.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_display.h"
#include "withdraw/ui/withdraw_submit_dialog.h"
#include "withdraw/withdraw_controller.h"
#include "withdraw/withdraw_prefs.h"

namespace WithdrawComponent {

namespace {

constexpr const char* kBackgrounds = "Altas/CollectionNew";

template <class T>
T* Child(engine::GameObject* root, std::string_view path) {
  return BaseView::Find<T>(root, path, false);
}

// Labels are looked up by path and may be missing, so the null test sits here once for the
// callers.
void SetLabel(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// The paths must match the child names in the prefab, suffixes such as " (1)" included; a renamed
// child is no longer found.
void WithdrawTaskItem::Awake() {
  engine::GameObject* root = gameObject();
  BgImg = Child<engine::Image>(root, "BgImg");
  payIcon = Child<engine::Image>(root, "Image/payIcon");
  priceLb = Child<engine::Text>(root, "Image/price");
  UnActive = BaseView::Find(root, "UnActive", false);
  UnActPriceIcon = Child<engine::Image>(root, "UnActive/priceIcon");
  ActiveProgress = Child<engine::Image>(root, "UnActive/waitProgress");
  ActProgressLabel = Child<engine::Text>(root, "UnActive/waitProgress/descLb");
  Active = BaseView::Find(root, "Active", false);
  ActPriceIcon = Child<engine::Image>(root, "Active/cashBtn/priceIcon (1)");
  Progress = BaseView::Find(root, "Progress", false);
  progressSlider = Child<engine::Image>(root, "Progress/Progress");
  // ProgressLabel holds the count, such as "3/10", and progressLabel the time left; only the case
  // of the first letter tells them apart.
  ProgressLabel = Child<engine::Text>(root, "Progress/Progress/Text");
  progressLabel = Child<engine::Text>(root, "Progress/descLb2");
  Processing = BaseView::Find(root, "Processing", false);
  processingLabel = Child<engine::Text>(root, "Processing/descLb2");
  GuideObject = BaseView::Find(root, "Effect_Finger", false);
  engine::Ref<WithdrawTaskItem> self(this);
  if (auto* cash = Child<UIButton>(root, "Active/cashBtn")) {
    cash->OnClick([self](UIButton&) {
      if (self) self->OnClick();
    });
  }
  HideGuide();
}

void WithdrawTaskItem::Start() {
  // Subscribed once, for the run: the screen and its items are kept.
  engine::Ref<WithdrawTaskItem> self(this);
  const auto refresh = [self] {
    if (self) self->UpdateTaskView();
  };
  // A change in a balance or in the task progress can move a card to another state, so each of
  // these notices recomputes the whole view instead of one label.
  for (auto* notice : {&WithdrawController::UpdateCoinNotice, &WithdrawController::UpdateGemNotice,
                       &WithdrawController::UpdateSpecMoney1Notice, &WithdrawController::UpdateSpecMoney2Notice,
                       &WithdrawController::UpdateOther1Notice, &WithdrawController::UpdateOther2Notice,
                       &WithdrawController::UpdateTaskProgressNotice}) {
    notice->Add(refresh);
  }
  // This notice and the next carry a card id and reach every item, so the handlers compare it with
  // their own card first.
  WithdrawController::UpdateTaskitemNotice.Add([self](int itemIndex) {
    if (self) self->UpdateTaskItem(itemIndex);
  });
  WithdrawController::TaskTimeOutNotice.Add([self](int itemIndex) {
    if (self) self->TaskTimeOutHandler(itemIndex);
  });
  // Sets the fixed captions; labels with live numbers are written by the update methods.
  OnLanguage();
}

void WithdrawTaskItem::OnLanguage() {
  engine::GameObject* root = gameObject();
  SetLabel(Child<engine::Text>(root, "UnActive/descLb (1)"), Message("accumulating"));
  SetLabel(Child<engine::Text>(root, "Active/descLb (1)"), Message("readycashout"));
  SetLabel(Child<engine::Text>(root, "Active/cashBtn/descLb"), Message("cash_out"));
  SetLabel(Child<engine::Text>(root, "Progress/descLb1"), Message("approval_need"));
  SetLabel(Child<engine::Text>(root, "Processing/descLb1"), Message("processing"));
}

void WithdrawTaskItem::SetData(std::shared_ptr<CardCfg> cardCfg) {
  engine::Ref<WithdrawTaskItem> self(this);
  WithdrawComponentView::SelectPayTypeNotices.Add([self](int type) {
    if (self) self->UpdatePayType(type);
  });
  _cardCfg = std::move(cardCfg);
  if (!_cardCfg) return;
  _taskData = WithdrawPrefs::Instance().GetWithdrawTask(_cardCfg->id);
  SetLabel(priceLb.Get(), CardPriceText(*_cardCfg));
  // A money type without a sprite leaves the icons as the prefab has them.
  if (auto sprite = MoneySprite(_cardCfg->moneyType)) {
    if (UnActPriceIcon) UnActPriceIcon->SetSprite(sprite);
    if (ActPriceIcon) ActPriceIcon->SetSprite(sprite);
  }
  UpdateTaskView();
  // UpdateTaskView must run first, as it sets the state tested here. A card with a task shows the
  // method cached at its claim, not the one selected on the screen.
  if (_currentState == TaskState::Progress || _currentState == TaskState::Processing) {
    _currentPayType = WithdrawPrefs::Instance().GetCachePayType(_cardCfg->id);
    if (payIcon) payIcon->SetSprite(MethodIcon(_currentPayType));
  }
}

std::shared_ptr<engine::Sprite> WithdrawTaskItem::MoneySprite(int moneyType) const {
  // Money types 1 to 6 each have a sprite member; another value gives null, which SetData takes as
  // no change.
  switch (moneyType) {
    case 1: return Coin;
    case 2: return Gem;
    case 3: return Sprite_777;
    case 4: return ABCSprite;
    case 5: return Other_1;
    case 6: return Other_2;
    default: return nullptr;
  }
}

float WithdrawTaskItem::GetCurrentValue() const {
  return _cardCfg ? WithdrawController::Instance().Balance(_cardCfg->moneyType) : 0.0f;
}

// Relies on _taskData being current, which is why UpdateTaskView reads the task before calling it.
// A card with a task is not active whatever the balance, and a balance equal to the need is
// enough.
bool WithdrawTaskItem::CanActive() {
  return _cardCfg && !_taskData.HasTask() && GetCurrentValue() >= static_cast<float>(_cardCfg->need);
}

void WithdrawTaskItem::UpdateTaskView() {
  if (!_cardCfg) return;
  // Read again on each update, since a claim or a time-out changes the stored task without
  // touching this copy.
  _taskData = WithdrawPrefs::Instance().GetWithdrawTask(_cardCfg->id);
  if (!_taskData.HasTask()) {
    _taskCfg = nullptr;
    if (CanActive()) {
      _currentState = TaskState::Active;
    } else {
      _currentState = TaskState::UnActive;
      UpdateUnActiveProgress();
    }
  } else {
    // An id below 1 is not looked up, and the null row that results is handled by the need below.
    _taskCfg = _taskData.TaskId >= 1 ? ConfigMgr::Instance().GetConfig<TaskCfg>(_taskData.TaskId) : nullptr;
    const int progress = WithdrawPrefs::Instance().TaskProgress();
    // A task id without its row shows as running with nothing to count.
    const int need = _taskCfg ? _taskCfg->need : progress + 1;
    // Progress 3 of 10 fills 0.3 of the slider and reads "3/10"; 10 of 10 fails the test and moves
    // the card to Processing. Without a row, progress 3 makes a need of 4, so the test holds.
    if (progress < need) {
      _currentState = TaskState::Progress;
      if (progressSlider) progressSlider->SetFillAmount(need > 0 ? static_cast<float>(progress) / static_cast<float>(need) : 0);
      SetLabel(ProgressLabel.Get(), engine::Format("{0}/{1}", progress, need));
      UpdateTimeProgress();
    } else {
      _currentState = TaskState::Processing;
      UpdateTimeProcessing();
    }
  }
  // Comes last because the panels and the background follow the state chosen above.
  ShowState();
}

void WithdrawTaskItem::ShowState() {
  // The four tests exclude each other, so one panel at most is on. The two states without a task
  // share the blue background.
  UIMgr::SetActive(UnActive.Get(), _currentState == TaskState::UnActive);
  UIMgr::SetActive(Active.Get(), _currentState == TaskState::Active);
  UIMgr::SetActive(Progress.Get(), _currentState == TaskState::Progress);
  UIMgr::SetActive(Processing.Get(), _currentState == TaskState::Processing);
  const char* background = _currentState == TaskState::Progress     ? "cashout_bg_label_purple"
                           : _currentState == TaskState::Processing ? "cashout_bg_label_green"
                                                                    : "cashout_bg_label_blue";
  if (BgImg) BgImg->SetSprite(ResMgr::Instance().LoadSpriteWithAtlas(kBackgrounds, background));
}

// Reads _cardCfg without a test; UpdateTaskView, its caller, has already returned if there is
// none.
void WithdrawTaskItem::UpdateUnActiveProgress() {
  const float balance = GetCurrentValue();
  const WithdrawController& controller = WithdrawController::Instance();
  std::string left, right;
  // Gems are shown as money unless the controller asks for plain numbers. The balance is
  // multiplied by the currency's ratio, so 250 at a ratio of 0.5 reads 125, while TurlyNeed is
  // printed as returned with no ratio applied here.
  if (_cardCfg->moneyType == static_cast<int>(MoneyType::Gem) && !controller.ProgressWithoutCurrency) {
    const auto currency = controller.GetCurrencyCfg();
    const std::string symbol = currency ? currency->currency_symbol : "";
    const double ratio = currency ? currency->from_dollar_ratio : 1.0;
    left = engine::Format("{0}{1:0.##}", symbol, balance * ratio);
    right = engine::Format("{0}{1:0.##}", symbol, _cardCfg->TurlyNeed());
  } else {
    left = engine::Format("{0:0.##}", balance);
    right = std::to_string(_cardCfg->need);
  }
  SetLabel(ActProgressLabel.Get(), left + "/" + right);
  if (ActiveProgress) {
    // The bar compares the raw balance with the raw need in both cases, so 50 of 200 fills 0.25
    // whatever the label says. A need of zero or less leaves it empty and avoids the division.
    ActiveProgress->SetFillAmount(_cardCfg->need > 0 ? balance / static_cast<float>(_cardCfg->need) : 0);
  }
}

void WithdrawTaskItem::UpdateTimeProgress() {
  // Without a task row there is no limit to count towards, and the label keeps its text.
  if (!_taskCfg) return;
  const std::int64_t remaining = _taskData.TaskStartTime + _taskCfg->TimeLimitMillis() - WithdrawPrefs::Now();
  // At the limit the text stays until the time-out arrives.
  if (remaining <= 0) return;
  SetLabel(progressLabel.Get(),
           ConfigMgr::Instance().GetMessageFormat(
               "task_des", {engine::Format("<color=#ff8400>{0}</color>", _taskCfg->need),
                            "<color=#ff8400>" + GetTimeText(static_cast<double>(remaining)) + "</color>"}));
}

void WithdrawTaskItem::UpdateTimeProcessing() {
  if (!_cardCfg) return;
  // The number is fetched again on each call, so the one-second refresh in FixedUpdate picks up
  // its changes.
  SetLabel(processingLabel.Get(),
           ConfigMgr::Instance().GetMessageFormat(
               "line_up", {engine::Format("<color=#ffc000>{0}</color>",
                                          WithdrawPrefs::Instance().GetTaskProcessing(_cardCfg->id))}));
}

void WithdrawTaskItem::UpdateTaskItem(int itemIndex) {
  if (_cardCfg && _cardCfg->id == itemIndex) UpdateTaskView();
}

void WithdrawTaskItem::TaskTimeOutHandler(int itemIndex) {
  if (!_cardCfg || _cardCfg->id != itemIndex) return;
  // The state has to be recomputed before UpdatePayType, which ignores a card that still counts as
  // running. With the task gone, the card drops its cached method for the one now selected on the
  // screen.
  UpdateTaskView();
  UpdatePayType(WithdrawComponentView::CurrentPayType);
}

void WithdrawTaskItem::UpdatePayType(int type) {
  // While a task is under way the method chosen at the claim stays, whatever is tapped in the row.
  if (_currentState == TaskState::Progress || _currentState == TaskState::Processing) return;
  _currentPayType = type;
  if (payIcon) payIcon->SetSprite(MethodIcon(type));
}

void WithdrawTaskItem::FixedUpdate() {
  // Only these two states show text that changes with time; the others are redrawn through
  // notices.
  if (_currentState != TaskState::Progress && _currentState != TaskState::Processing) return;
  _timer += engine::Time::fixedDeltaTime();
  // At a fixed step of 0.02 seconds about 50 steps pass between refreshes, which spares formatting
  // the text on every step.
  if (_timer < 1.0f) return;
  if (_currentState == TaskState::Progress) {
    UpdateTimeProgress();
  } else {
    UpdateTimeProcessing();
  }
  _timer = 0;
}

void WithdrawTaskItem::OnClick() {
  // The finger goes at the first tap, even when the state test below then stops the dialog from
  // opening.
  HideGuide();
  if (_currentState != TaskState::Active || !_cardCfg) return;
  // An Active card has no task, so the data passed on holds none; the dialog replaces its copy if
  // the claim succeeds.
  WithdrawSubmitDialog::OpenData(_taskData, _cardCfg, _currentPayType);
}

void WithdrawTaskItem::SetGuide() { UIMgr::SetActive(GuideObject.Get(), true); }

void WithdrawTaskItem::HideGuide() { UIMgr::SetActive(GuideObject.Get(), false); }

}  // namespace WithdrawComponent
