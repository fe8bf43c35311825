// The withdraw screen as a player meets it: the method row and the cards in their four states as
// balances, levels and time change.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "withdraw/ui/withdraw_component_view.h"
#include "withdraw/ui/withdraw_display.h"
#include "withdraw/ui/withdraw_pay_item.h"
#include "withdraw/ui/withdraw_submit_dialog.h"
#include "withdraw/ui/withdraw_task_item.h"
#include "tests/withdraw/ui/withdraw_views_fixture.h"

namespace withdraw_views_testing {
namespace {

using namespace WithdrawComponent;

// Opens the real screen and reads the cards through their object tree, so the tests check the
// labels and groups a player would see.
class WithdrawScreenTest : public WithdrawViewsTest {
 protected:
  std::shared_ptr<WithdrawComponentView> OpenScreen() {
    WithdrawComponentView::OpenScreen();
    // The screen gets two frames to build its items before a test looks at them.
    engine.RunFrames(2);
    return UIMgr::GetView<WithdrawComponentView>();
  }
  /// The item of a card id.
  static WithdrawTaskItem* Card(const std::shared_ptr<WithdrawComponentView>& screen, int id) {
    // Returns the first item with this id, or null if there is none. The pointer is not owning;
    // the item belongs to the screen.
    for (const auto& item : screen->cards()) {
      if (item && item->card()->id == id) return item.Get();
    }
    return nullptr;
  }
  // A missing path or text component gives a marker text naming the path, so the failed comparison
  // says what was not found.
  static std::string Label(WithdrawTaskItem* item, const std::string& path) {
    auto* found = item->gameObject()->transform()->Find(path);
    auto* text = found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<missing " + path + ">";
  }
  static bool Shown(WithdrawTaskItem* item, const std::string& group) {
    // Looks at the group's own active flag, not at its parents. The group must exist under the
    // item.
    return item->gameObject()->transform()->Find(group)->gameObject()->activeSelf();
  }
};

TEST_F(WithdrawScreenTest, CardsShowTheirStateAndFollowBalancesLevelsAndTime) {
  // Cards 1 and 3 are measured in coins, card 2 in cash, so the two balances drive different
  // cards.
  Controller().SetCoin(600);
  Controller().SetGem(2.5f);
  const auto screen = OpenScreen();
  ASSERT_EQ(screen->cards().size(), 6u);
  EXPECT_EQ(screen->cards().front()->card()->id, 6) << "listed in reverse table order";

  EXPECT_EQ(Card(screen, 1)->state(), TaskState::Active) << "600 of 500";
  EXPECT_EQ(Card(screen, 3)->state(), TaskState::UnActive) << "600 of 1000";
  EXPECT_EQ(Label(Card(screen, 3), "UnActive/waitProgress/descLb"), "600/1000");
  EXPECT_EQ(Label(Card(screen, 2), "UnActive/waitProgress/descLb"), "$2.5/$5");
  // The bar shows balance over need: 2.5 of 5 fills half.
  EXPECT_FLOAT_EQ(Card(screen, 2)->gameObject()->transform()->Find("UnActive/waitProgress")->gameObject()
                      ->GetComponent<engine::Image>()->fillAmount(), 0.5f);
  EXPECT_TRUE(Shown(Card(screen, 1), "Active"));
  EXPECT_FALSE(Shown(Card(screen, 1), "UnActive"));
  EXPECT_EQ(Label(Card(screen, 1), "Image/price"), "$5");

  // The screen stays open here; the item has to follow the new balance by itself.
  Controller().SetGem(5);
  EXPECT_EQ(Card(screen, 2)->state(), TaskState::Active) << "a balance equal to the need is ready";

  // Card 2 is claimed: its task runs with the level bar and the countdown.
  Prefs().SaveWithDrawTask({2, 1, Now(), 0});
  Prefs().SetCachePayType(2, 22);
  // The task and its method are stored first, so that the item finds both when the notice makes it
  // update.
  Controller().UpdateTaskitemNotice.Raise(2);
  WithdrawTaskItem* claimed = Card(screen, 2);
  EXPECT_EQ(claimed->state(), TaskState::Progress);
  EXPECT_EQ(Label(claimed, "Progress/Progress/Text"), "0/60");
  // The span is the full time limit of task 1, as no whole second has passed since its start.
  EXPECT_EQ(Label(claimed, "Progress/descLb2"),
            "Pass <color=#ff8400>60</color> levels within\n<color=#ff8400>3d 00h 00m 00s</color>");
  // Two seconds off 3d 00h 00m 00s borrow through all the units and give 2d 23h 59m 58s.
  Pass(2);
  EXPECT_EQ(Label(claimed, "Progress/descLb2"),
            "Pass <color=#ff8400>60</color> levels within\n<color=#ff8400>2d 23h 59m 58s</color>")
      << "the countdown ticks each second while the screen shows";

  // Levels pass: at the task's need the card is processing in the queue.
  Prefs().SetTaskProgress(30);
  EXPECT_EQ(Label(claimed, "Progress/Progress/Text"), "30/60");
  // The test queues the card itself, and the progress update that follows makes the open item show
  // it. No notice is raised by hand.
  Prefs().StartProcessing(2);
  Prefs().SetTaskProgress(60);
  EXPECT_EQ(claimed->state(), TaskState::Processing);
  EXPECT_TRUE(Shown(claimed, "Processing"));
  const int queue = Prefs().GetTaskProcessing(2);
  EXPECT_GE(queue, 8999);
  EXPECT_LT(queue, 9500);
  EXPECT_EQ(Label(claimed, "Processing/descLb2"),
            "You are number <color=#ffc000>" + std::to_string(queue) + "</color> in the queue");

  // A task that ran out of time frees its card, which takes the method selected now.
  Prefs().SaveWithDrawTask({1, 2, Now(), 0});
  Controller().UpdateTaskitemNotice.Raise(1);
  EXPECT_EQ(Card(screen, 1)->state(), TaskState::Progress);
  // Set before the task is cleared, because the freed card takes its method from this static value
  // at that point.
  WithdrawComponentView::CurrentPayType = 2;
  Prefs().ClearTask(1);
  EXPECT_EQ(Card(screen, 1)->state(), TaskState::Active);
  EXPECT_EQ(Card(screen, 1)->payType(), 2);
}

TEST_F(WithdrawScreenTest, TheSelectedMethodGoesToEveryCardWithoutATaskUnderWay) {
  Prefs().SaveWithDrawTask({4, 1, Now(), 0});
  // Stored before the screen opens, so card 4 starts with its own method while the others take the
  // selected one.
  Prefs().SetCachePayType(4, 22);
  const auto screen = OpenScreen();
  ASSERT_EQ(screen->methods().size(), 3u) << "the US methods 1, 2 and 22";
  EXPECT_EQ(WithdrawComponentView::CurrentPayType, 1);
  EXPECT_EQ(Card(screen, 4)->payType(), 22) << "a running task keeps the method of its claim";
  EXPECT_EQ(Card(screen, 3)->payType(), 1);

  // Index 1 of the row is method 2, as the list reads 1, 2, 22.
  Click(screen->methods()[1]->gameObject());
  EXPECT_EQ(WithdrawComponentView::CurrentPayType, 2);
  for (const auto& method : screen->methods()) {
    // Just the chosen method may show its mark, so the one selected before must lose it.
    EXPECT_EQ(method->SelectImg->activeSelf(), method->payType() == 2) << method->payType();
  }
  EXPECT_EQ(Card(screen, 3)->payType(), 2);
  EXPECT_EQ(Card(screen, 4)->payType(), 22);

  // The choice survives closing and reopening.
  screen->Close();
  OpenScreen();
  // The value is static, so the new screen must keep it and not fall back to the first method, 1.
  EXPECT_EQ(WithdrawComponentView::CurrentPayType, 2);
}

TEST_F(WithdrawScreenTest, ACampaignMethodComesFirstAndTheRowStaysWithinEight) {
  // The US row leaves out method 1, so its place at the front can come only from the campaign. The
  // second row has ten methods, more than the limit of eight.
  ConfigMgr::Instance().InitCoinfig<CurrencyCfg>(
      R"([{"key": 1, "country_code": "US", "currency_symbol": "$", "from_dollar_ratio": 1,
           "country_method": "2,3,4,5,6,7,8,9"},
          {"key": 2, "country_code": "XX", "currency_symbol": "$", "from_dollar_ratio": 1,
           "country_method": "2,3,4,5,6,7,8,9,10,11"}])");
  Controller().SetCampaign("PayPal");
  // Method 1 in front of the eight listed makes nine, so the last one, 9, drops out.
  EXPECT_EQ(WithdrawComponentView::MethodList(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  Controller().SetCampaign("");
  // Switches to the currency row with key 2, whose ten methods must all stay.
  Controller().Init(2);
  EXPECT_EQ(WithdrawComponentView::MethodList().size(), 10u) << "without a campaign the list stays as long as it is";
}

TEST_F(WithdrawScreenTest, ACashCardReadsInTheLocalCurrencyUnlessTheProgressGoesWithout) {
  ConfigMgr::Instance().InitCoinfig<CurrencyCfg>(
      R"([{"key": 1, "country_code": "US", "currency_symbol": "$", "from_dollar_ratio": 7, "country_method": "1"}])");
  // Run again after the table is replaced, so that the controller works with the ratio of 7.
  Controller().Init(1);
  Controller().SetGem(12.5f);
  const auto screen = OpenScreen();
  const struct {
    bool withoutCurrency;
    const char* label;
  } cases[] = {{false, "$87.5/$350"}, {true, "12.5/50"}};
  // With the ratio, 12.5 and 50 become 87.5 and 350; without it they are shown as they are, with
  // no symbol. The bar fills a quarter in both cases.
  for (const auto& c : cases) {
    Controller().ProgressWithoutCurrency = c.withoutCurrency;
    // The balance is the same as before; setting it again makes the cards redraw with the changed
    // flag.
    Controller().SetGem(12.5f);
    WithdrawTaskItem* card = Card(screen, 6);  // cash, need 50
    EXPECT_EQ(Label(card, "UnActive/waitProgress/descLb"), c.label);
    EXPECT_FLOAT_EQ(card->gameObject()->transform()->Find("UnActive/waitProgress")->gameObject()
                        ->GetComponent<engine::Image>()->fillAmount(), 0.25f);
  }
  Controller().ProgressWithoutCurrency = false;
}

TEST(WithdrawTimeTextTest, SpansReadInDaysHoursMinutesAndSeconds) {
  const struct {
    double ms;
    const char* text;
  } cases[] = {{3'725'000, "01h 02m 05s"}, {90'061'000, "1d 01h 01m 01s"}, {59'999, "00m 59s"}, {0, "00m 00s"}};
  // 3,725,000 ms are 3,600 + 120 + 5 seconds, or 01h 02m 05s. Part seconds are cut off, so 59,999
  // ms read 59s and do not round up to a minute. Days and hours are left out while they are zero,
  // but minutes stay.
  for (const auto& c : cases) EXPECT_EQ(GetTimeText(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace withdraw_views_testing
