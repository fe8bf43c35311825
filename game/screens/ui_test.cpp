/*
 * Drives the game's stored values and screens by hand, from buttons, text fields and four keys.
 * Init binds each button to a member function and makes one prize entry for each puzzle config
 * row. Handlers write to GamePrefs or the prize bag first and then have the open play screen
 * redraw, since the write alone does not call it. Text fields go through one strict parser, and
 * input it refuses changes nothing in the store. The strip functions at the end hand this view to
 * the code the play screen uses.
 */
#include "game/screens/ui_test.h"

#include <charconv>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/number_format.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/language_mgr.h"
#include "game/flow/language_text.h"
#include "game/puzzle/game_control.h"
#include "game/screens/ui_game.h"
#include "game/screens/ui_win.h"
#include "game/screens/withdraw_task_strip.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_cfg.h"

namespace {

constexpr int kLevelStep = 10;
constexpr float kCashStep = 1000;
constexpr float kCardStep = 100;

// The whole field must be one number. from_chars skips no leading spaces and accepts no plus sign,
// and the end check refuses trailing text, so "12a" and " 12" both give nullopt. So do an empty
// field, a missing one and a number outside T's range.
template <class T>
std::optional<T> Read(const engine::InputField* field) {
  if (!field) return std::nullopt;
  const std::string& text = field->text();
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void RefreshBalances() {
  if (std::shared_ptr<UIGame> game = UIGame::Current()) game->RefreshCash();
}

// A null entry, a missing child and a child without a Text all give null, so callers need only one
// check.
engine::Text* TextOf(engine::GameObject* entry, const char* child) {
  engine::Transform* found = entry ? entry->transform()->Find(child) : nullptr;
  return found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// The position in this list is the entry index that AddPieces and RefreshPrizeEntries use, so
// reordering it changes which goods a button adds.
const std::vector<int>& UITest::GoodsIds() {
  static const std::vector<int> ids{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 2001};
  return ids;
}

void UITest::Init() {
  InputField_Cash = Find<engine::InputField>("Panel/TestPanel/GoodsPanel/InputField_Cash");
  InputField_Card = Find<engine::InputField>("Panel/TestPanel/GoodsPanel/InputField_Card");
  InputField_Coin = Find<engine::InputField>("Panel/TestPanel/GoodsPanel/InputField_Coin");
  InputField_Level = Find<engine::InputField>("Panel/TestPanel/LevelPanel/InputField_Level");
  languageText = Find<engine::Text>("Panel/TestPanel/Language/Text");
  shuwuInputField = Find<engine::InputField>("Panel/TestPanel/ShiwuPanel/InputField");
  const std::weak_ptr<UITest> self = std::static_pointer_cast<UITest>(shared_from_this());
  const std::pair<const char*, void (UITest::*)()> buttons[] = {
      {"UpLevel", &UITest::UpLevel},     {"DownLevel", &UITest::DownLevel},
      {"Language", &UITest::Language},   {"Goods", &UITest::Goods},
      {"GoodsPanel/Button_Cash", &UITest::Save1}, {"GoodsPanel/Button_Card", &UITest::Save2},
      {"GoodsPanel/Button_Coin", &UITest::Save3}, {"LevelPanel/Button_Level", &UITest::Jump},
      {"WinLevel", &UITest::WinLevel},   {"Energy", &UITest::Energy},
      {"FreeAddBottle", &UITest::FreeAddBottle}, {"SHIWU", &UITest::SHIWU},
      {"H5", &UITest::H5}};
  for (const auto& [path, handler] : buttons) {
    // The init capture copies the member pointer into the handler, because a structured binding
    // cannot be captured by name before C++20. The weak pointer avoids a cycle between the view
    // and its own buttons.
    if (auto* b = Find<UIButton>(std::string("Panel/TestPanel/") + path)) b->OnClick([self, handler = handler](UIButton&) {
        if (auto view = self.lock()) ((*view).*handler)();
      });
  }
  engine::GameObject* entryTemplate = Find("Panel/TestPanel/ShiwuPanel/List/shiwu (1)");
  if (!entryTemplate) return;
  const auto rows = ConfigMgr::Instance().GetAllConfig<PrizeGame::Data::PuzzleCfg>();
  for (size_t i = 0; i < rows.size(); ++i) {
    auto copy = engine::Instantiate(entryTemplate, entryTemplate->transform()->parent());
    if (!copy) continue;
    const int index = static_cast<int>(i);
    if (auto* b = (*copy)->GetComponent<UIButton>()) b->OnClick([self, index](UIButton&) {
        if (auto view = self.lock()) view->AddPieces(index);
      });
    shuwuLists.emplace_back(*copy);
    (*copy)->SetActive(true);
  }
  // The template serves only as a source for the copies, which are switched on one by one above,
  // so it is hidden at the end.
  entryTemplate->SetActive(false);
}

void UITest::OnShow() {
  if (languageText) languageText->SetText(LanguageMgr::Instance().currentLanguage());
}

void UITest::Update() {
  GamePrefs& prefs = GamePrefs::Instance();
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
    // UpLevel takes off one more, so the A key at level 30 stores 19 and reloads the scene.
    prefs.SetCurLevel(prefs.CurLevel() - kLevelStep);
    UpLevel();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::D)) {
    // Ten levels are stored first, and the board's own step to the next level follows from there.
    prefs.SetCurLevel(prefs.CurLevel() + kLevelStep);
    DownLevel();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
    prefs.SetCashCount(prefs.CashCount() + kCashStep);
    RefreshBalances();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::E)) {
    prefs.SetCardCount(prefs.CardCount() + kCardStep);
    RefreshBalances();
  }
}

void UITest::UpLevel() {
  GamePrefs& prefs = GamePrefs::Instance();
  // Stored before the load, so the new number is in place when the scene starts.
  prefs.SetCurLevel(prefs.CurLevel() - 1);
  engine::SceneManager::LoadScene(GameControl::kSceneName);
  if (std::shared_ptr<UIGame> game = UIGame::Current()) game->ChangeLevel();
}

void UITest::DownLevel() {
  if (GameControl* board = GameControl::instance()) board->NextLevel();
}

// The language has to change before the texts are asked for again, otherwise they would be rebuilt
// in the old one.
void UITest::Language() {
  AppFaceMgr::Instance().ChangeLanguage();
  if (languageText) languageText->SetText(LanguageMgr::Instance().currentLanguage());
  LanguageMesText::ResetAll();
  if (UIMgr* mgr = UIMgr::Instance()) {
    for (const auto& [name, view] : mgr->AllViewDict()) {
      // Views without a root have no objects to write to and are skipped.
      if (view && view->root()) view->OnLanguage();
    }
  }
  // The strip and the cash text hold amounts in the player's currency, so they are rebuilt as
  // well.
  if (std::shared_ptr<UIGame> game = UIGame::Current()) {
    game->WithDrawProgressUpdate();
    game->RefreshCash();
  }
}

void UITest::Goods() {
  engine::GameObject* panel = Find("Panel/TestPanel/GoodsPanel");
  if (!panel) return;
  panel->SetActive(!panel->activeSelf());
  GamePrefs& prefs = GamePrefs::Instance();
  // The fields are refilled on hiding as well as on showing, which drops numbers typed but not
  // saved. The coin field keeps its text.
  if (InputField_Cash) InputField_Cash->SetText(engine::FormatNumber(prefs.CashCount()).ValueOr("0"));
  if (InputField_Card) InputField_Card->SetText(engine::FormatNumber(prefs.CardCount()).ValueOr("0"));
}

// A refused number leaves the stored cash as it is; the redraw runs either way.
void UITest::Save1() {
  if (auto value = Read<float>(InputField_Cash.Get())) GamePrefs::Instance().SetCashCount(*value);
  RefreshBalances();
}

void UITest::Save2() {
  if (auto value = Read<float>(InputField_Card.Get())) GamePrefs::Instance().SetCardCount(*value);
  RefreshBalances();
}

void UITest::Save3() {
  // Coins are read as int, so "12.5" is refused: parsing stops at the point and the end check
  // fails.
  if (auto value = Read<int>(InputField_Coin.Get())) GamePrefs::Instance().SetCoinCount(*value);
  RefreshBalances();
}

void UITest::Jump() {
  auto value = Read<int>(InputField_Level.Get());
  // An unreadable field also skips the reload, so the level being played is not lost.
  if (!value) return;
  GamePrefs::Instance().SetCurLevel(*value);
  engine::SceneManager::LoadScene(GameControl::kSceneName);
}

void UITest::WinLevel() {
  if (auto view = UIMgr::GetView<UIWinLevel>()) view->Open(true);
}

void UITest::Energy() {
  // Taking this screen's reward spends energy, but UIWin::Finish stops at zero, so it can be
  // opened with any amount stored.
  if (auto view = UIMgr::GetView<UIWin>()) view->Open(false);
}

void UITest::FreeAddBottle() {
  if (GameControl* board = GameControl::instance()) board->GetFreeBottleBuff();
}

void UITest::SHIWU() {
  engine::GameObject* panel = Find("Panel/TestPanel/ShiwuPanel");
  if (!panel) return;
  panel->SetActive(!panel->activeSelf());
  // Read after the toggle, so the counts are fetched only when the panel has just been shown.
  if (panel->activeSelf()) RefreshPrizeEntries();
}

void UITest::AddPieces(int i) {
  engine::Log::Info("Click " + std::to_string(i));
  // There can be more config rows, and so more entries, than goods ids. An entry past the list
  // does nothing beyond its log line.
  if (i < 0 || i >= static_cast<int>(GoodsIds().size())) return;
  const int id = GoodsIds()[static_cast<size_t>(i)];
  auto amount = Read<float>(shuwuInputField.Get());
  if (!amount) return;
  PrizeGame::PrizesModel& model = PrizeGame::PrizesModel::Instance();
  model.AddGoods2BagList(id, *amount, false);
  if (engine::Text* text = TextOf(shuwuLists[static_cast<size_t>(i)].Get(), "Text")) {
    // The count is read back from the bag, so the entry shows the total held and not the amount
    // just added.
    text->SetText(engine::FormatNumber(model.GetGoodsNumByGoodsId(id)).ValueOr("0"));
  }
}

void UITest::RefreshPrizeEntries() {
  PrizeGame::PrizesModel& model = PrizeGame::PrizesModel::Instance();
  for (size_t i = 0; i < shuwuLists.size(); ++i) {
    // Entries past the id list keep the text they have.
    if (i >= GoodsIds().size()) break;
    const int id = GoodsIds()[i];
    if (engine::Text* text = TextOf(shuwuLists[i].Get(), "Text")) {
      text->SetText(engine::FormatNumber(model.GetGoodsNumByGoodsId(id)).ValueOr("0"));
    }
    if (engine::Text* text = TextOf(shuwuLists[i].Get(), "Text1")) text->SetText(std::to_string(id));
  }
}

std::string UITest::OfferWallUrl(const std::string& advertisingId) {
  return std::string(kOfferWallPage) + "?sk=" + kSceneKey + "&lzdid=" + advertisingId;
}

void UITest::H5() { Kiln2Platform::OpenUrlOnWebView(OfferWallUrl(Kiln2Platform::GetAdvertisingId(false))); }

void UITest::WithDrawProgressUpdate() { withdraw_task_strip::Update(*this); }

void UITest::RefreshSwitch() {
  if (GiftCardABTest::Instance().bSwitch) {
    WithDrawProgressUpdate();
  } else {
    // The strip's Update returns at once when the switch is off and would leave a visible strip
    // showing, so it is hidden here.
    UIMgr::SetActive(Find("Panel/WithdrawTask"), false);
  }
}

void UITest::WClick() { withdraw_task_strip::ToggleDescription(*this); }

void UITest::ShowDiamondWarnText() {
  // Without the switch no warning appears, so neither the flag nor the clock is touched.
  if (!withdraw_task_strip::ShowDiamondWarn(*this)) return;
  isShowDiamondWarnText = true;
  ShowDiamondWarnTextTime = 0;
}
