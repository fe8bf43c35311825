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
  void Click();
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

  void Click(ChestWinItem& item);
  int GetOpenCount() const;
  void Refresh();
  void Reward(ChestWinItem& item);
  void AdReward();

  ChestWinItem& Item(int i) { return *chestWinItems.at(static_cast<size_t>(i)); }

 private:
  ChestWinItem* FirstClosed();

  engine::Ref<engine::GameObject> noBt, adBt, closeBt;
  std::vector<std::unique_ptr<ChestWinItem>> chestWinItems;
  engine::Ref<engine::Text> contentText, noText;
};
