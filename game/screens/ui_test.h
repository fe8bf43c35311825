#pragma once
// The developer panel: level jumps, stored balances, the display language, prize pieces, the
// result screens, the free extra-bottle boost and the outside offer-wall page. Nothing in the game
// opens it; a script's "open-view UITest" step does.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/base_view.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

class UITest : public BaseView {
 public:
  /// The prize goods ids the entries stand for, in entry order.
  static const std::vector<int>& GoodsIds();
  /// Where the outside offer-wall page lives, and the scene key it is asked with.
  static constexpr const char* kOfferWallPage = "http://127.0.0.1:8620/scene";
  static constexpr const char* kSceneKey = "s3f9a1c07b2e4d856";

  std::string Path() const override { return "UI/UITest"; }
  EViewType ViewType() const override { return EViewType::Other; }
  bool NeedUpdate() const override { return true; }

  void Init() override;
  void OnShow() override;
  void UpdateData(int /*code*/) override {}
  void Update() override;
  void OnClose() override {}
  void OnDestroy() override {}

  /// Goes back one level (the name says otherwise) and reloads the play scene.
  void UpLevel();
  /// Goes on to the next level.
  void DownLevel();
  /// Steps the display language and refreshes every view's texts.
  void Language();
  /// Shows or hides the balance fields, filled with the stored cash and gift-card balances.
  void Goods();
  /// Stores the cash, gift-card and coin fields' numbers.
  void Save1();
  void Save2();
  void Save3();
  /// Stores the level field's number as the level and reloads the play scene.
  void Jump();
  /// Opens the level-win reward and the progress reward screens.
  void WinLevel();
  void Energy();
  /// Starts the free extra-bottle boost.
  void FreeAddBottle();
  /// Shows or hides the prize-piece entries.
  void SHIWU();
  /// Opens the outside offer-wall page.
  void H5();
  /// Adds the amount field's number of entry i's prize goods to the bag.
  void AddPieces(int i);
  /// Writes each entry's goods id and its count in the bag.
  void RefreshPrizeEntries();

  /// The offer-wall page address with the scene key and the advertising id.
  static std::string OfferWallUrl(const std::string& advertisingId);

  // The play screen's strip operations on the panel's own "Panel/WithdrawTask" and
  // "Panel/Diamond/Warn"; nothing calls them.
  void WithDrawProgressUpdate();
  /// Cash mode updates the strip, coin mode hides it.
  void RefreshSwitch();
  void ChangeLevel() { WithDrawProgressUpdate(); }
  /// Shows or hides the strip's description.
  void WClick();
  /// Cash mode only: shows the warning and starts its clock.
  void ShowDiamondWarnText();

  /// Whether the warning has been shown; read by nothing.
  bool isShowDiamondWarnText = false;
  /// Seconds since the warning was shown; read by nothing.
  float ShowDiamondWarnTextTime = 0;

 private:
  engine::Ref<engine::InputField> InputField_Cash, InputField_Card, InputField_Coin, InputField_Level, shuwuInputField;
  engine::Ref<engine::Text> languageText;
  std::vector<engine::Ref<engine::GameObject>> shuwuLists;
};
