#pragma once
// The chest dialog that follows every sixth counted level win: two closed chests, the first the
// player taps opens for free, the second for a rewarded video; each pays a drawn goods kind.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"
#include "game/data/goods_type.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine
class UIChestWin;

/// One chest of the dialog; not a view.
class ChestWinItem {
 public:
  ChestWinItem(engine::GameObject* chest, UIChestWin* owner);

  /// Closed again, its closed pose playing.
  void Init();
  /// Opens with the amount text and the goods picture of the kind.
  void Reward(const std::string& str, GoodsType goodsType);
  /// Hands the tap to the dialog.
  void Click();
  /// Whether this chest has paid.
  bool isOpen = false;

 private:
  UIChestWin* uIChestWin;
  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> cash, card, other;
  engine::Ref<engine::Text> rewardText;
};

class UIChestWin : public Dialog {
 public:
  /// Game seconds from a chest opening to the buttons coming back.
  static constexpr float kRefreshDelay = 1.7f;

  std::string Path() const override { return "UI/UIChestWin"; }

  void Init() override;
  void OnShow() override;
  void OnLanguage() override;
  void OnClose() override {}
  void OnDestroy() override {}

  /// A closed chest: the first opens for free, a later one asks for the video.
  void Click(ChestWinItem& item);
  /// Chests open so far.
  int GetOpenCount() const;
  /// Shows the buttons or the prompt for the number of chests open.
  void Refresh();
  /// Opens the chest and credits a drawn reward; the free one spends the chest's wins.
  void Reward(ChestWinItem& item);
  /// A rewarded video (or the offer-wall page in its place), then the first closed chest pays.
  void AdReward();

  ChestWinItem& Item(int i) { return *chestWinItems.at(static_cast<size_t>(i)); }

 private:
  ChestWinItem* FirstClosed();

  engine::Ref<engine::GameObject> noBt, adBt, closeBt;
  std::vector<std::unique_ptr<ChestWinItem>> chestWinItems;
  engine::Ref<engine::Text> contentText, noText;
};
