#pragma once
// The skin shop: bottle skins and backgrounds bought with coins, and the one in use of each kind.
// Buying leaves the skin in use as it was; pressing a bought entry puts it in use and has the board
// show it at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Tarnvale::Cfg {
class TarnwickCfg;
}
class UIShop;

/// One shop entry; not a view.
class UIShopItem {
 public:
  UIShopItem(engine::GameObject* copy, std::shared_ptr<Tarnvale::Cfg::TarnwickCfg> row, UIShop* shop);

  /// Shows the in-use, use or price face.
  void Refresh(int useId);
  /// A bought skin goes into use; one for sale is bought when the coins reach its price.
  void Click();

  const Tarnvale::Cfg::TarnwickCfg& cfg() const { return *cfg_; }
  engine::GameObject* gameObject() const { return gameObject_.Get(); }
  /// 1 in use, 2 bought, 3 for sale.
  int Face() const;

 private:
  UIShop* shop_;
  engine::Ref<engine::GameObject> gameObject_;
  std::shared_ptr<Tarnvale::Cfg::TarnwickCfg> cfg_;
  engine::Ref<engine::GameObject> bt_1, bt_2, bt_3;
  engine::Ref<engine::Text> needText;
  engine::Ref<engine::Image> icon;
};

class UIShop : public Dialog {
 public:
  static constexpr const char* kShopAtlas = "Atlas/AtlasUIShop";

  std::string Path() const override { return "UI/UIShop"; }
  EViewType ViewType() const override { return EViewType::Middle; }
  /// Fits "Panel/P" to the safe area.
  void AdjustSafeArea() override;

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override {}

  /// 1 the bottle skins, 2 the backgrounds.
  void ShowPanel(int v);
  void Refresh() { ShowPanel(curPanel); }
  int CurPanel() const { return curPanel; }
  const std::vector<std::unique_ptr<UIShopItem>>& BottleItems() const { return bottleItems; }
  const std::vector<std::unique_ptr<UIShopItem>>& BackGroundItems() const { return backGroundItems; }

 private:
  engine::Ref<engine::GameObject> bottlePanel, backPanel;
  std::vector<std::unique_ptr<UIShopItem>> bottleItems, backGroundItems;
  int curPanel = 1;
};
