/*
 * Runs a two-chest reward dialog. A tap goes from the chest's button through its item to the
 * dialog, which opens the first chest at once and sends the second through a video or the
 * offer-wall page. Both ways end in the dialog's Reward, which draws a goods kind, shows it on the
 * chest, credits it and brings the buttons back after a delay. Progress is not stored apart: it is
 * the number of items whose isOpen is set, so the order of steps around that flag matters.
 */
#include "game/screens/ui_chest_win.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/animation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/flow/ab/h5_ab_test.h"
#include "game/flow/game_mgr.h"
#include "game/screens/no_thanks_label.h"
#include "game/screens/ui_game.h"
#include "game/screens/ui_win.h"
#include "game/screens/win_reward.h"

namespace {

// A null parent or an unknown path gives nullptr, so callers can pass a chest that was not found.
engine::GameObject* Child(engine::GameObject* parent, const char* path) {
  engine::Transform* found = parent ? parent->transform()->Find(path) : nullptr;
  return found ? found->gameObject() : nullptr;
}

}  // namespace

ChestWinItem::ChestWinItem(engine::GameObject* chest, UIChestWin* owner) : uIChestWin(owner), gameObject(chest) {
  if (!chest) return;
  anim = chest->GetComponent<engine::Animation>();
  cash = Child(chest, "Reward/Cash/Cash");
  card = Child(chest, "Reward/Cash/Card");
  other = Child(chest, "Reward/Cash/Other");
  if (engine::GameObject* text = Child(chest, "Reward/RewardText")) rewardText = text->GetComponent<engine::Text>();
  // The callback holds a raw pointer to this item, so the item must stay at one address; the
  // dialog keeps each in a unique_ptr, which lets its vector grow without moving them.
  if (auto* button = chest->GetComponent<UIButton>()) button->OnClick([this](UIButton&) { Click(); });
}

void ChestWinItem::Init() {
  isOpen = false;
  if (anim) anim->Play("ChestWin_Before");
  UIMgr::SetActive(Child(gameObject.Get(), "Closed"), true);
  UIMgr::SetActive(Child(gameObject.Get(), "Open"), false);
  UIMgr::SetActive(Child(gameObject.Get(), "Reward"), false);
}

void ChestWinItem::Reward(const std::string& str, GoodsType goodsType) {
  if (anim) anim->Play("ChestWin_After");
  // From here GetOpenCount includes this chest, and further taps on it are ignored.
  isOpen = true;
  UIMgr::SetActive(Child(gameObject.Get(), "Closed"), false);
  UIMgr::SetActive(Child(gameObject.Get(), "Open"), true);
  UIMgr::SetActive(Child(gameObject.Get(), "Reward"), true);
  if (rewardText) rewardText->SetText(str);
  UIMgr::SetActive(other.Get(), goodsType == GoodsType::Other1);
  UIMgr::SetActive(cash.Get(), goodsType == GoodsType::Cash);
  UIMgr::SetActive(card.Get(), goodsType == GoodsType::Card);
}

void ChestWinItem::Click() {
  if (uIChestWin) uIChestWin->Click(*this);
}

void UIChestWin::Init() {
  noBt = Find("Panel/NoBt");
  adBt = Find("Panel/AdBt");
  closeBt = Find("Panel/CloseBt");
  contentText = Find<engine::Text>("Panel/ContentText");
  noText = Find<engine::Text>("Panel/NoBt/Text");
  const std::weak_ptr<UIChestWin> self = std::static_pointer_cast<UIChestWin>(shared_from_this());
  // Shared by the no-thanks and close buttons: leaving after one chest and leaving after both do
  // the same thing.
  auto closer = [self](UIButton&) {
    if (auto view = self.lock()) view->Close();
  };
  if (auto* b = Find<UIButton>("Panel/AdBt")) b->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->AdReward();
    });
  if (auto* b = Find<UIButton>("Panel/NoBt")) b->OnClick(closer);
  if (auto* b = Find<UIButton>("Panel/CloseBt")) b->OnClick(closer);
  for (int i = 0; i < 2; ++i) {
    chestWinItems.push_back(std::make_unique<ChestWinItem>(Find("Panel/Item (" + std::to_string(i) + ")"), this));
  }
}

// All three buttons start hidden, so the first step is to tap a chest; Refresh brings them in as
// chests open.
void UIChestWin::OnShow() {
  UIMgr::SetActive(closeBt.Get(), false);
  UIMgr::SetActive(adBt.Get(), false);
  UIMgr::SetActive(noBt.Get(), false);
  for (auto& item : chestWinItems) item->Init();
}

void UIChestWin::OnLanguage() {
  // The prompt depends on progress as well as language, which is why Reward's delayed step calls
  // this again after a chest opens.
  if (contentText) contentText->SetText(ConfigMgr::Instance().GetMessage(GetOpenCount() > 0 ? "Continue" : "Tap_chest"));
  SetNoThanksLabel(noText.Get(), Find<engine::RectTransform>("Panel/NoBt/Image"));
}

int UIChestWin::GetOpenCount() const {
  int open = 0;
  for (const auto& item : chestWinItems) open += item->isOpen ? 1 : 0;
  return open;
}

void UIChestWin::Click(ChestWinItem& item) {
  if (item.isOpen) return;
  if (GetOpenCount() == 0) {
    Reward(item);
  } else {
    // The tapped chest is not passed on; AdReward picks the first closed one, which with two
    // chests and one open is the same chest.
    AdReward();
  }
}

ChestWinItem* UIChestWin::FirstClosed() {
  for (auto& item : chestWinItems) {
    if (!item->isOpen) return item.get();
  }
  return nullptr;
}

void UIChestWin::AdReward() {
  // With this switch on, the reward is paid right after the page is requested, without waiting for
  // a result.
  if (H5ABTest::Instance().IsVideoSwitch(3)) {
    if (GameMgr* mgr = GameMgr::instance()) mgr->H5AD(false, true);
    if (ChestWinItem* item = FirstClosed()) Reward(*item);
    return;
  }
  GameMgr* mgr = GameMgr::instance();
  if (!mgr) return;
  const std::weak_ptr<UIChestWin> self = std::static_pointer_cast<UIChestWin>(shared_from_this());
  mgr->WatchVideo([self](bool success, int) {
    auto view = self.lock();
    if (!view || !success) return;
    // The closed chest is looked up when the video ends, not when it starts, so a chest opened in
    // between is not paid again; with none left, nothing is paid.
    if (ChestWinItem* item = view->FirstClosed()) view->Reward(*item);
  }, "");
}

void UIChestWin::Reward(ChestWinItem& item) {
  // The free chest spends the wins that earned the showing, in the frame it pays.
  if (GetOpenCount() == 0) UIWinLevel::SpendChestWins();
  // Drawn once and used for the amount, the picture and the credit, so what the chest shows is
  // what is paid.
  const GoodsType kind = UIWin::GetNextGoods();
  float reward = 0, adReward = 1;
  std::string rewardText, adText;
  UIWin::GetReward(kind, true, reward, adReward, rewardText, adText);
  // Sets isOpen, so the free-chest test above has to run before it; afterwards the count would be
  // at least 1.
  item.Reward(rewardText, kind);
  win_reward::Credit(kind, reward);
  // Buttons and prompt stay hidden while the chest's opening animation plays, until the delayed
  // step below.
  UIMgr::SetActive(adBt.Get(), false);
  UIMgr::SetActive(noBt.Get(), false);
  UIMgr::SetActive(contentText ? contentText->gameObject() : nullptr, false);
  const std::weak_ptr<UIChestWin> self = std::static_pointer_cast<UIChestWin>(shared_from_this());
  // The credit is already made, so closing the dialog during the delay loses only the screen
  // update, not the reward.
  WaitForSeconds(kRefreshDelay, [self] {
    auto view = self.lock();
    if (!view) return;
    view->Refresh();
    view->OnLanguage();
    if (std::shared_ptr<UIGame> game = UIGame::Current()) game->RefreshCash();
  });
}

// With one chest open the player may watch a video or decline. With none or both open the prompt
// shows instead, and the close button appears only at two.
void UIChestWin::Refresh() {
  const int open = GetOpenCount();
  engine::GameObject* prompt = contentText ? contentText->gameObject() : nullptr;
  if (open == 1) {
    UIMgr::SetActive(adBt.Get(), true);
    UIMgr::SetActive(noBt.Get(), true);
    UIMgr::SetActive(prompt, false);
  } else {
    UIMgr::SetActive(adBt.Get(), false);
    UIMgr::SetActive(noBt.Get(), false);
    UIMgr::SetActive(prompt, true);
    if (open == 2) UIMgr::SetActive(closeBt.Get(), true);
  }
}
