// The developer panel over the play scene: balance and level edits (a text that is no number changes
// nothing), the keys, the withdraw-strip operations on the panel's own children, and the language
// switch, which turns every label on screen, the shop's title included; that frame is drawn
// off-screen, compared with the one before and saved for review under the build folder's screenshots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/render/graphics.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/config_mgr.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/language_mgr.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_test.h"
#include "screens_fixture.h"
#include "tests/screenshot_folder.h"
#include "withdraw/task_cfg.h"
#include "withdraw/withdraw_prefs.h"

namespace board_test {
namespace {

using WithdrawComponent::WithdrawPrefs;

// Size of the off-screen picture. PixelsOf uses UI screen points directly as pixel coordinates in
// it, so one screen unit has to be one pixel.
constexpr int kWidth = 540, kHeight = 960;

// The language sits in the AppFaceMgr singleton and the faces in two static holders, all of which
// outlive a test. The fixture therefore resets the language before and after, and takes the faces
// out again at the end.
class DeveloperPanel : public ScreensFixture {
 protected:
  // The game's face answers the language questions, in English until the panel changes it.
  DeveloperPanel() {
    ResetLanguage();
    AppFaceMgr::Install();
  }
  ~DeveloperPanel() override {
    ResetLanguage();
    Common::AppFace::Self().AssembleAppFace(nullptr);
    NetLayer::AppFace::Self().AssembleAppFace(nullptr);
  }
  // Gives a fixed starting point, which the language test needs because it reaches Spanish by
  // counting taps.
  static void ResetLanguage() {
    AppFaceMgr& face = AppFaceMgr::Instance();
    face.lang = "English";
    face.isInitLang = true;
    face.test_index = 0;
  }

  // Two frames run before the panel is used. The returned reference outlives the local shared_ptr,
  // so it is valid only while the view is held elsewhere.
  UITest& OpenPanel() {
    std::shared_ptr<UITest> panel = UIMgr::GetView<UITest>();
    panel->Open();
    engine.RunFrames(2);
    return *panel;
  }
  // Sets the field's text directly, without focus or key events. The tests then tap the matching
  // button to apply it.
  static void Type(const std::string& field, const std::string& text) {
    Element<UITest>("Panel/TestPanel/" + field)->GetComponent<engine::InputField>()->SetText(text);
  }
  // Down and up go into separate frames, so the key is seen held for one frame and is released
  // again before the next press.
  void Press(engine::KeyCode key) {
    engine::Input::QueueKey(key, true);
    engine.RunFrame();
    engine::Input::QueueKey(key, false);
    engine.RunFrame();
  }
};

TEST_F(DeveloperPanel, BalanceAndLevelEditsTakeNumbersOnlyAndTheScreenFollows) {
  Play(3);
  OpenPanel();
  TapUi<UITest>("Panel/TestPanel/Goods");
  ASSERT_TRUE(Shown<UITest>("Panel/TestPanel/GoodsPanel"));
  struct Case {
    const char* field;
    const char* text;
    float cash, card;
    int coins;
  } cases[] = {
      {"Cash", "12.5", 12.5f, 0, 0}, {"Cash", "lots", 12.5f, 0, 0}, {"Card", "40", 12.5f, 40, 0},
      {"Coin", "7", 12.5f, 40, 7},   {"Coin", "7.5", 12.5f, 40, 7}, {"Coin", "", 12.5f, 40, 7},
  };
  // The rows share one running state and depend on their order: a row lists all three balances as
  // they stand after it, so a refused text repeats the row above. Cash accepts 12.5, while coins
  // take whole numbers only and refuse 7.5.
  for (const Case& c : cases) {
    Type(std::string("GoodsPanel/InputField_") + c.field, c.text);
    TapUi<UITest>(std::string("Panel/TestPanel/GoodsPanel/Button_") + c.field);
    EXPECT_FLOAT_EQ(GamePrefs::Instance().CashCount(), c.cash) << c.field << " \"" << c.text << '"';
    EXPECT_FLOAT_EQ(GamePrefs::Instance().CardCount(), c.card) << c.field << " \"" << c.text << '"';
    EXPECT_EQ(GamePrefs::Instance().CoinCount(), c.coins) << c.field << " \"" << c.text << '"';
  }
  EXPECT_EQ(TextOf<UIGame>("Panel/Goods/Text"), "7") << "the coin display follows the edit";

  Press(engine::KeyCode::Q);
  Press(engine::KeyCode::E);
  // The 12.5 typed above plus 1000; the cards go from 40 to 140 in the same way.
  EXPECT_FLOAT_EQ(GamePrefs::Instance().CashCount(), 1012.5f) << "Q adds 1000 cash";
  EXPECT_FLOAT_EQ(GamePrefs::Instance().CardCount(), 140) << "E adds 100 gift cards";

  Type("LevelPanel/InputField_Level", "twelve");
  TapUi<UITest>("Panel/TestPanel/LevelPanel/Button_Level");
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 3) << "a level that is no number changes nothing";
  // A Ref turns false once its object is destroyed, so holding the old board across the edit
  // reveals whether the scene was really reloaded.
  const engine::Ref<GameControl> first = Board();
  Type("LevelPanel/InputField_Level", "12");
  TapUi<UITest>("Panel/TestPanel/LevelPanel/Button_Level");
  engine.RunFrame();
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 12);
  EXPECT_FALSE(first) << "the play scene was loaded again for the typed level";

  const engine::Ref<GameControl> second = Board();
  // Despite its name, this button lowers the level, here from 12 to 11.
  TapUi<UITest>("Panel/TestPanel/UpLevel");
  engine.RunFrame();
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 11);
  EXPECT_FALSE(second) << "and again one level back";
  Press(engine::KeyCode::D);
  engine.RunFrame();
  // 11 + 10 = 21, and the board's own step makes it 22.
  EXPECT_EQ(GamePrefs::Instance().CurLevel(), 22) << "D goes ten on, then one more through the board";
}

TEST_F(DeveloperPanel, TheStripOperationsWorkOnThePanelsOwnChildrenInCashModeOnly) {
  Play(3);
  UITest& panel = OpenPanel();
  // The task and its progress are stored while still in coin mode, so the strip stays hidden
  // because of the mode and not for want of a task.
  WithdrawPrefs::Instance().SaveWithDrawTask({2, 1, WithdrawPrefs::Now(), 0});
  WithdrawPrefs::Instance().SetTaskProgress(7);
  panel.ChangeLevel();
  panel.ShowDiamondWarnText();
  EXPECT_FALSE(Shown<UITest>("Panel/WithdrawTask")) << "coin mode has no strip";
  EXPECT_FALSE(Shown<UITest>("Panel/Diamond/Warn"));
  EXPECT_FALSE(panel.isShowDiamondWarnText);

  GiftCardABTest::Instance().Reset0(true);
  // Makes the panel apply the mode just set; the progress of 7 saved in coin mode must then appear
  // in the strip.
  panel.RefreshSwitch();
  ASSERT_TRUE(Shown<UITest>("Panel/WithdrawTask"));
  const int need = ConfigMgr::Instance().GetConfig<WithdrawComponent::TaskCfg>(1)->need;
  EXPECT_EQ(TextOf<UITest>("Panel/WithdrawTask/TaskTargetBt/Text"), "7/" + std::to_string(need));
  // The warning's text is already filled in while the warning itself is hidden; WClick only
  // toggles whether it shows.
  EXPECT_NE(TextOf<UITest>("Panel/WithdrawTask/TaskTargetWarn/Text"), "");
  EXPECT_FALSE(Shown<UITest>("Panel/WithdrawTask/TaskTargetWarn"));
  panel.WClick();
  EXPECT_TRUE(Shown<UITest>("Panel/WithdrawTask/TaskTargetWarn"));
  panel.WClick();
  EXPECT_FALSE(Shown<UITest>("Panel/WithdrawTask/TaskTargetWarn"));
  panel.ShowDiamondWarnText();
  EXPECT_TRUE(Shown<UITest>("Panel/Diamond/Warn"));
  EXPECT_TRUE(panel.isShowDiamondWarnText);
  EXPECT_EQ(panel.ShowDiamondWarnTextTime, 0);

  GiftCardABTest::Instance().Reset0(false);
  panel.RefreshSwitch();
  EXPECT_FALSE(Shown<UITest>("Panel/WithdrawTask")) << "coin mode hides the strip";
}

/// One label on screen with its text and its picture.
struct Label {
  std::string path;
  // Read again after the language switch, so the shop and the play screen must stay loaded until
  // the last comparison.
  engine::GameObject* object;
  std::string text;
  // Copied before the switch, since later frames draw over the picture.
  std::vector<engine::Color> pixels;
};

// Climbs to the root and puts each parent's name in front. The result includes whatever stands
// above the screen, which is why the shop title is matched by the end of its path.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* up = object.transform()->parent(); up; up = up->parent()) {
    path = up->gameObject()->name() + "/" + path;
  }
  return path;
}

/// The pixels inside a label's rect, row by row.
std::vector<engine::Color> PixelsOf(const engine::Graphics& graphics, const engine::GameObject& object) {
  // Stays empty for an object without a RectTransform or a screen point. Such a label then differs
  // by 0 and fails the final check instead of slipping through.
  std::vector<engine::Color> pixels;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform());
  const std::optional<glm::vec2> centre = engine::UiScreenPointOf(object);
  if (!rect || !centre) return pixels;
  // Turns rect units into pixels. A rect of 100 by 40 at scale 0.5 has halves of 25 and 10, and
  // with both ends included the loops read 51 x 21 = 1071 pixels.
  const float scale = UIMgr::Instance()->CanvasScaleFactor();
  const int halfWidth = static_cast<int>(rect->rect().width * scale / 2);
  const int halfHeight = static_cast<int>(rect->rect().height * scale / 2);
  for (int y = static_cast<int>(centre->y) - halfHeight; y <= static_cast<int>(centre->y) + halfHeight; ++y) {
    for (int x = static_cast<int>(centre->x) - halfWidth; x <= static_cast<int>(centre->x) + halfWidth; ++x) {
      pixels.push_back(graphics.ReadPixel(x, y));
    }
  }
  return pixels;
}

// Adds up the red, green and blue changes and ignores alpha: (0.2, 0.5, 0.5) against (0.7, 0.5,
// 0.1) gives 0.9. Pixels are paired by index, so the two lists line up only if the label's rect
// kept its size and place.
float Difference(const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
  float sum = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
  }
  return sum;
}

TEST_F(DeveloperPanel, TheLanguageSwitchTurnsEveryLabelOnScreenTheShopTitleIncluded) {
  auto graphics = engine::Graphics::CreateHeadless(kWidth, kHeight);
  ASSERT_TRUE(graphics.Ok()) << graphics.ErrorText();
  // The message table as the build ships it: each English text and its Spanish one.
  ConfigMgr& tables = ConfigMgr::Instance();
  const std::optional<std::string> scrambled = tables.LoadFile("MessageCfg");
  ASSERT_TRUE(scrambled);
  const engine::Result<std::string> plain = tables.DecryptJson(*scrambled);
  ASSERT_TRUE(plain.Ok()) << plain.ErrorText();
  const engine::Result<engine::Json> rows = engine::ParseJson(*plain);
  ASSERT_TRUE(rows.Ok()) << rows.ErrorText();
  // Keyed by the English text, so the expected words come from the table itself; if a message
  // occurs twice, the later row wins.
  std::map<std::string, std::string> spanishOf;
  for (const engine::Json& row : *rows) {
    spanishOf[row["message"].get<std::string>()] = row["es"].get<std::string>();
  }

  Play(3);
  Screen().ShopClick();
  // Lets the shop finish opening, so that its movement is not mistaken later for a changed word.
  engine.RunSeconds(1);
  // Every label on screen whose text came from the message table.
  std::vector<Label> labels;
  for (engine::Text* text : UIMgr::Instance()->gameObject()->GetComponentsInChildren<engine::Text>()) {
    engine::GameObject* object = text->gameObject();
    const auto found = spanishOf.find(text->text());
    // Words that are the same in both languages are left out too, because neither their text nor
    // their pixels would change.
    if (!object->activeInHierarchy() || found == spanishOf.end() || found->second == found->first) continue;
    labels.push_back({PathOf(*object), object, text->text(), PixelsOf(**graphics, *object)});
  }
  const auto shopTitle = std::find_if(labels.begin(), labels.end(),
                                      [](const Label& l) { return l.path.ends_with("UIShop/Panel/P/Board/Title/TitleText"); });
  // Without this check and the one for the level label, a short or empty list would let the final
  // loop pass while proving little.
  ASSERT_NE(shopTitle, labels.end()) << "the shop's title is on screen";
  ASSERT_EQ(shopTitle->text, "Shop");
  ASSERT_TRUE(std::any_of(labels.begin(), labels.end(), [](const Label& l) { return l.text == "Level"; }))
      << "the play screen's level label is on screen";

  OpenPanel();
  // Moves on one language per tap from the state the fixture reset, so the number of taps decides
  // which one is reached.
  for (int i = 0; i < 5; ++i) TapUi<UITest>("Panel/TestPanel/Language");
  ASSERT_EQ(LanguageMgr::Instance().currentLanguage(), "Spanish") << "the fifth language of the list";
  EXPECT_EQ(TextOf<UITest>("Panel/TestPanel/Language/Text"), "Spanish");
  // The panel lies over the play scene and was not open when the first pixels were taken. Left
  // open, it could cause differences that have nothing to do with the words.
  UIMgr::GetView<UITest>()->Close();
  engine.RunSeconds(1);

  const std::filesystem::path dir = ScreenshotFolder();
  EXPECT_TRUE((*graphics)->SavePng((dir / "developer_panel_language.png").string()).Ok());
  for (const Label& label : labels) {
    // The look-up cannot miss, since only labels whose text was found in the map were kept.
    EXPECT_EQ(label.object->GetComponent<engine::Text>()->text(), spanishOf.at(label.text)) << label.path;
    // A changed word moves hundreds of pixels; what else settles on screen moves a few.
    EXPECT_GT(Difference(label.pixels, PixelsOf(**graphics, *label.object)), 50.0f)
        << label.path << " is drawn as it was before the switch";
  }
}

}  // namespace
}  // namespace board_test
