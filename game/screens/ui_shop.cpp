/*
 * Builds the shop's two lists from the TarnwickCfg rows: Init copies a template per row into a
 * UIShopItem, and ShowPanel picks the visible list and hands its entries the id in use. What is
 * bought and what is in use live in GamePrefs, so an entry works out its face anew in each
 * Refresh. A press runs Click, which changes the prefs and then goes back through ShowPanel to
 * redraw the list.
 */
#include "game/screens/ui_shop.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/core/res_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/data/game_prefs.h"
#include "game/data/tarnwick_cfg.h"
#include "game/puzzle/game_control.h"
#include "game/screens/ui_game.h"

using Tarnvale::Cfg::TarnwickCfg;

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* path) {
  engine::Transform* found = parent ? parent->transform()->Find(path) : nullptr;
  return found ? found->gameObject() : nullptr;
}

// A stored id of 0 means nothing has been chosen yet, so the type's default skin counts as in use
// without being written to the prefs.
int UseId(int type) {
  GamePrefs& prefs = GamePrefs::Instance();
  const int stored = type == TarnwickCfg::kBottle ? prefs.ShopBottleItemUse_id() : prefs.ShopBackgroundItemUse_id();
  return stored != 0 ? stored : TarnwickCfg::GetDefId(type);
}

}  // namespace

UIShopItem::UIShopItem(engine::GameObject* copy, std::shared_ptr<TarnwickCfg> row, UIShop* shop)
    : shop_(shop), gameObject_(copy), cfg_(std::move(row)) {
  // Named by skin, so a script or a test finds an entry by its id.
  copy->SetName(copy->name() + " " + std::to_string(cfg_->Id()));
  copy->SetActive(true);
  if (engine::GameObject* bt = Child(copy, "Bt")) {
    // The handler holds a bare this, so the entry must stay at one address; UIShop keeps entries
    // in unique_ptr, and its vectors can grow without moving them.
    if (auto* button = bt->GetComponent<UIButton>()) button->OnClick([this](UIButton&) { Click(); });
  }
  bt_1 = Child(copy, "Bt/Bt_1");
  bt_2 = Child(copy, "Bt/Bt_2");
  bt_3 = Child(copy, "Bt/Bt_3");
  if (engine::GameObject* need = Child(copy, "Bt/Bt_3/Layout/NeedText")) needText = need->GetComponent<engine::Text>();
  if (needText) needText->SetText(std::to_string(cfg_->Need()));
  if (engine::GameObject* picture = Child(copy, "Icon")) icon = picture->GetComponent<engine::Image>();
  if (!icon) return;
  // Bottle pictures are sprites in the shop atlas, while a background is a texture of its own that
  // has to be wrapped in a Sprite. If loading gives nothing, the template's picture stays.
  if (cfg_->Type() == TarnwickCfg::kBottle) {
    if (auto sprite = ResMgr::Instance().LoadSpriteWithAtlas(UIShop::kShopAtlas, cfg_->ResName())) icon->SetSprite(sprite);
  } else if (auto texture = ResMgr::Instance().LoadTexture(cfg_->ResName(), false)) {
    icon->SetSprite(engine::Sprite::Create(texture));
  }
}

void UIShopItem::Refresh(int useId) {
  bool bought = GamePrefs::Instance().ShopItemIsBuy(cfg_->Id(), false, false);
  // The true, true call is the one Click makes after payment, so a free entry is recorded as
  // bought when it is drawn.
  if (cfg_->Need() <= 0) bought = GamePrefs::Instance().ShopItemIsBuy(cfg_->Id(), true, true);
  // In use wins over bought: with useId 5, entry 5 shows face 1, a bought entry 6 shows face 2,
  // and a priced entry 7 not yet bought shows face 3.
  const int face = cfg_->Id() == useId ? 1 : bought ? 2 : 3;
  UIMgr::SetActive(bt_1.Get(), face == 1);
  UIMgr::SetActive(bt_2.Get(), face == 2);
  UIMgr::SetActive(bt_3.Get(), face == 3);
}

int UIShopItem::Face() const {
  if (bt_1 && bt_1->activeSelf()) return 1;
  if (bt_2 && bt_2->activeSelf()) return 2;
  return 3;
}

void UIShopItem::Click() {
  GamePrefs& prefs = GamePrefs::Instance();
  const bool bottle = cfg_->Type() == TarnwickCfg::kBottle;
  if (prefs.ShopItemIsBuy(cfg_->Id(), false, false)) {
    GameControl* board = GameControl::instance();
    if (bottle) {
      prefs.SetShopBottleItemUse_id(cfg_->Id());
      if (board) board->SetBottleSkin();
    } else {
      prefs.SetShopBackgroundItemUse_id(cfg_->Id());
      if (board) board->RefreshSkin();
    }
  } else {
    // Exactly enough will do: 100 coins against a price of 100 leave 0. With too few, the press
    // ends here and changes nothing.
    if (prefs.CoinCount() < cfg_->Need()) return;
    prefs.SetCoinCount(prefs.CoinCount() - cfg_->Need());
    prefs.ShopItemIsBuy(cfg_->Id(), true, true);
  }
  // The whole list is redrawn because putting one skin in use also changes the face of the entry
  // that was in use before.
  if (shop_) shop_->ShowPanel(shop_->CurPanel());
  if (std::shared_ptr<UIGame> game = UIGame::Current()) game->RefreshCash();
}

void UIShop::AdjustSafeArea() { BaseView::AdjustSafeArea(Find<engine::RectTransform>("Panel/P")); }

void UIShop::Init() {
  bottlePanel = Find("Panel/P/BottlePanel");
  backPanel = Find("Panel/P/BackgroundPanel");
  const std::weak_ptr<UIShop> self = std::static_pointer_cast<UIShop>(shared_from_this());
  if (auto* b = Find<UIButton>("Panel/P/BottlePanel/BackGroundBt")) b->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->ShowPanel(2);
    });
  if (auto* b = Find<UIButton>("Panel/P/BackgroundPanel/BottleBt")) b->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->ShowPanel(1);
    });
  if (auto* b = Find<UIButton>("Panel/P/CloseBt")) b->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->Close();
    });
  engine::GameObject* bottleTemplate = Find("Panel/P/BottlePanel/Layou/BottleItem");
  engine::GameObject* backTemplate = Find("Panel/P/BackgroundPanel/Scr/Layou/BackGroundItem");
  for (const std::shared_ptr<TarnwickCfg>& row : ConfigMgr::Instance().GetAllConfig<TarnwickCfg>()) {
    const bool bottle = row->Type() == TarnwickCfg::kBottle;
    engine::GameObject* itemTemplate = bottle ? bottleTemplate : row->Type() == TarnwickCfg::kBackground ? backTemplate : nullptr;
    if (!itemTemplate) continue;
    auto copy = engine::Instantiate(itemTemplate, itemTemplate->transform()->parent());
    if (!copy) continue;
    (bottle ? bottleItems : backGroundItems).push_back(std::make_unique<UIShopItem>(*copy, row, this));
  }
  // The templates are hidden only once the copying is done; each copy was switched on by its own
  // constructor.
  UIMgr::SetActive(bottleTemplate, false);
  UIMgr::SetActive(backTemplate, false);
  curPanel = 1;
  ShowPanel(1);
}

void UIShop::OnShow() {
  if (std::shared_ptr<UIGame> game = UIGame::Current()) game->SetGoodsHight(true);
}

void UIShop::OnClose() {
  if (std::shared_ptr<UIGame> game = UIGame::Current()) game->SetGoodsHight(false);
}

// 1 shows the bottles and any other value the backgrounds. Only the list being shown is refreshed,
// so the other one catches up when the player switches to it.
void UIShop::ShowPanel(int v) {
  curPanel = v;
  const bool bottles = v == 1;
  UIMgr::SetActive(backPanel.Get(), !bottles);
  UIMgr::SetActive(bottlePanel.Get(), bottles);
  const int useId = UseId(bottles ? TarnwickCfg::kBottle : TarnwickCfg::kBackground);
  for (const auto& item : bottles ? bottleItems : backGroundItems) item->Refresh(useId);
}
