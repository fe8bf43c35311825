// The view manager: the three layer kinds, the history of the Main layer, the back key's route,
// view states, unloading and the registry's refusal of a second class of the same short name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "framework/ui/canvas_layer.h"
#include "framework/ui/record_canvas_layer.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

using V0 = PlainView<0>;
using V1 = PlainView<1>;
using V2 = PlainView<2>;

// Opens the three views on one layer with the given orders, in the given sequence.
struct LayerCase {
  std::string name;
  EViewType type;
  std::vector<int> orders;          // order of V0, V1, V2
  std::vector<int> openSequence;    // indices into the views
  std::vector<int> expectedListed;  // indices, bottom to top
  // Indices of the views whose root objects must be inactive after the sequence.
  std::vector<int> expectedClosed;
};

class LayerKindsTest : public ViewsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerKindsTest, ListsAndClosesAsItsKindDoes) {
  const LayerCase& c = GetParam();
  // Three different classes are needed because the manager keeps one view per class. The layer and
  // order are set here, before the first Open reads them.
  std::vector<std::shared_ptr<IView>> views{View<V0>(c.type, c.orders[0]), View<V1>(c.type, c.orders[1]),
                                            View<V2>(c.type, c.orders[2])};
  for (int index : c.openSequence) views[static_cast<size_t>(index)]->Open();

  std::vector<int> listed;
  for (const auto& view : mgr().Layer(c.type).viewList()) {
    // Turns the listed pointer back into its index; a view that is not one of the three would give
    // 3 and fail the comparison.
    listed.push_back(static_cast<int>(std::find(views.begin(), views.end(), view) - views.begin()));
  }
  EXPECT_EQ(listed, c.expectedListed);
  // Drawing follows the list: sibling order of the listed roots rises with it.
  for (size_t i = 1; i < listed.size(); ++i) {
    EXPECT_LT(views[static_cast<size_t>(listed[i - 1])]->root()->GetSiblingIndex(),
              views[static_cast<size_t>(listed[i])]->root()->GetSiblingIndex());
  }
  for (int index : c.expectedClosed) {
    EXPECT_FALSE(views[static_cast<size_t>(index)]->root()->gameObject()->activeSelf()) << "view " << index;
  }
}

// In OrderedSortsByOrder the orders 100, 0, 10 put V1 first, then V2, then V0. In
// OrderedMovesAViewShownAgain the first three opens give V0, V2, V1; opening V0 again takes it out
// and puts it back behind V2, its equal in order, but still below V1 with order 10, hence {2, 0,
// 1}.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayerKindsTest,
    ::testing::Values(
        LayerCase{"PlainReplacesTheShownView", EViewType::SubDialog, {0, 0, 0}, {0, 1}, {1}, {0}},
        LayerCase{"PlainShowsAgainWithoutChange", EViewType::Toast, {0, 0, 0}, {0, 0}, {0}, {}},
        LayerCase{"OrderedSortsByOrder", EViewType::Middle, {100, 0, 10}, {0, 1, 2}, {1, 2, 0}, {}},
        LayerCase{"OrderedKeepsEqualOrdersAsShown", EViewType::Other, {5, 5, 5}, {2, 0, 1}, {2, 0, 1}, {}},
        LayerCase{"OrderedMovesAViewShownAgain", EViewType::InGame, {0, 10, 0}, {0, 1, 2, 0}, {2, 0, 1}, {}},
        LayerCase{"HistoryShowsOneScreen", EViewType::Main, {0, 0, 0}, {0, 1, 2}, {2}, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ViewsTest, HistoryKeepsTheWayAndWalksBack) {
  auto a = View<V0>(EViewType::Main);
  auto b = View<V1>(EViewType::Main);
  a->Open();
  b->Open();
  EXPECT_EQ(b->OpenFromView(), a->viewClass());
  // The cast holds for the Main layer because it is the one that keeps a history; the stack stores
  // view classes, with the newest last.
  auto& history = static_cast<RecordCanvasLayer&>(mgr().Layer(EViewType::Main));
  EXPECT_EQ(history.recordStack(), (std::vector<const ViewClass*>{a->viewClass(), b->viewClass()}));
  TakeLog();

  b->Close();
  // The earlier screen shows again before the closing one hears of its close.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V0.OnShow", "V1.OnClose"}));
  EXPECT_EQ(a->BackFromView(), b->viewClass());
  EXPECT_EQ(history.recordStack(), (std::vector<const ViewClass*>{a->viewClass()}));
  EXPECT_EQ(mgr().GetLast(EViewType::Main), a);

  // Closing the only screen of the history opens nothing and keeps the history.
  a->Close();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V0.OnClose"}));
  // The entry stays although nothing is shown, so the size of the history does not tell whether a
  // screen is open; GetLast does.
  EXPECT_EQ(history.recordStack().size(), 1u);
  EXPECT_EQ(mgr().GetLast(EViewType::Main), nullptr);
}

TEST_F(ViewsTest, HomeScreenClearsTheHistory) {
  auto a = View<V0>(EViewType::Main);
  auto b = View<V1>(EViewType::Main);
  auto home = View<V2>(EViewType::Main);
  a->Open();
  b->Open();
  mgr().ShowHome(home);
  // Going home counts as a way back: the screen left behind is named by BackFromView, while
  // OpenFromView stays empty.
  EXPECT_EQ(home->BackFromView(), b->viewClass());
  EXPECT_EQ(home->OpenFromView(), nullptr);
  auto& history = static_cast<RecordCanvasLayer&>(mgr().Layer(EViewType::Main));
  // Only home remains, so neither a nor b can be walked back to.
  EXPECT_EQ(history.recordStack(), (std::vector<const ViewClass*>{home->viewClass()}));
}

TEST_F(ViewsTest, EveryShowIsReportedByTheTemplateName) {
  auto a = View<V0>(EViewType::Dialog);
  a->Open();
  a->Open();
  // The second Open reports again although the view was already shown. The name is the last part
  // of the template path, so different classes sharing one template report the same text.
  EXPECT_EQ(face->uploads, (std::vector<Upload>{{"all_interface_show", "/Plain"}, {"all_interface_show", "/Plain"}}));
  EXPECT_EQ(a->root()->gameObject()->name(), "Plain");
  EXPECT_EQ(a->root()->parent(), mgr().GetCanvasTrans(EViewType::Dialog));
}

TEST_F(ViewsTest, BackKeyGoesToTheTopmostShownLayerOnly) {
  auto ground = View<V0>(EViewType::Ground);
  auto toast = View<V1>(EViewType::Toast);
  auto main = View<V2>(EViewType::Main);
  ground->Open();
  toast->Open();
  PressBack();
  EXPECT_EQ(ground->backs + toast->backs, 0) << "Ground and Toast never get the back key";

  main->Open();
  // The toast is still open here, so the key has to pass it by to reach the Main layer.
  PressBack();
  // PressBack runs one frame for the press and one for the release; a count of 1 shows that only
  // one of them calls OnBack.
  EXPECT_EQ(main->backs, 1);
  auto other = View<PlainView<3>>(EViewType::Other);
  other->Open();
  PressBack();
  EXPECT_EQ(other->backs, 1);
  // The key stops at the first layer that takes it, so the Main view below keeps its earlier
  // count.
  EXPECT_EQ(main->backs, 1);
}

TEST_F(ViewsTest, StatesFollowOpenCloseAndUnload) {
  EXPECT_EQ(UIMgr::GetState<V0>(), EViewState::None);
  auto a = View<V0>(EViewType::Other);
  EXPECT_EQ(UIMgr::GetState<V0>(), EViewState::None) << "registered without a root object";
  a->Open();
  EXPECT_EQ(UIMgr::GetState<V0>(), EViewState::Open);
  a->Close();
  EXPECT_EQ(UIMgr::GetState<V0>(), EViewState::Close);
  TakeLog();

  UIMgr::DelView<V0>();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V0.OnDestroy"})) << "a closed view is not closed again";
  EXPECT_EQ(UIMgr::GetState<V0>(), EViewState::None);
  // The old view is still held by a, so its address cannot be reused and the comparison is sound.
  EXPECT_NE(UIMgr::GetView<V0>(), a) << "a later request makes a fresh view";
}

TEST_F(ViewsTest, UnloadingAnOpenViewClosesItAndTakesItOffItsLayer) {
  auto a = View<V0>(EViewType::Middle);
  a->Open();
  TakeLog();
  UIMgr::DelView<V0>();
  // An open view hears of its close before its destruction; a view closed earlier gets OnDestroy
  // alone.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V0.OnClose", "V0.OnDestroy"}));
  EXPECT_TRUE(mgr().Layer(EViewType::Middle).viewList().empty());
}

TEST_F(ViewsTest, MissingTemplateLeavesNoRootSoALaterOpenTriesAgain) {
  auto a = View<V0>(EViewType::Other);
  a->path = "Tests/Views/NoSuchView";
  a->Open();
  EXPECT_EQ(a->root(), nullptr);
  // Not even Init ran, so the second Open can start from the beginning once the path is valid.
  EXPECT_TRUE(TakeLog().empty());
  a->path = "Tests/Views/Plain";
  a->Open();
  EXPECT_NE(a->root(), nullptr);
}

TEST_F(ViewsTest, InputSwitchTurnsTheEventSystemOffAndBackOn) {
  engine::EventSystem* events = engine::EventSystem::current();
  ASSERT_NE(events, nullptr);
  mgr().SetEnable(true);  // nothing switched off yet: nothing happens
  EXPECT_TRUE(events->enabled());
  mgr().SetEnable(false);
  EXPECT_FALSE(events->enabled());
  // While switched off the event system is not found through current(), so switching it back on
  // needs a reference kept from before, as this test keeps in events.
  EXPECT_EQ(engine::EventSystem::current(), nullptr);
  mgr().SetEnable(true);
  EXPECT_TRUE(events->enabled());
}

TEST_F(ViewsTest, ClearUnloadsAllButTheKeptViewsAndRenewsTheRaycasters) {
  auto kept = View<V0>(EViewType::Other);
  auto gone = View<V1>(EViewType::Dialog);
  kept->Open();
  gone->Open();
  TakeLog();
  // The list names the classes to keep, not the view objects; views of other classes are unloaded,
  // open or not.
  mgr().Clear({kept->viewClass()});
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V1.OnClose", "V1.OnDestroy"}));
  EXPECT_EQ(UIMgr::GetState<V0>(), EViewState::Open);
  engine.RunFrame();
  EXPECT_EQ(engine::EventSystem::current(), nullptr);
  // Goes through the canvases of all layers, not only the two used above, since losing a raycaster
  // would leave a layer without pointer input.
  for (int i = 0; i < kViewTypeCount; ++i) {
    EXPECT_NE(mgr().GetCanvas(static_cast<EViewType>(i))->GetComponent<engine::GraphicRaycaster>(), nullptr) << i;
  }
}

}  // namespace

// Two classes of one short name in different namespaces.
namespace first {
class Twin : public views_testing::PlainView<7> {};
}  // namespace first
namespace second {
class Twin : public views_testing::PlainView<8> {};
}  // namespace second

namespace {

TEST_F(ViewsTest, ASecondClassOfTheSameShortNameIsRefused) {
  auto kept = UIMgr::GetView<first::Twin>();
  ASSERT_NE(kept, nullptr);
  // Views are registered under their short name, so this request meets the entry of the other
  // class. It gets null and a logged error instead of a view of the wrong type, and the first
  // entry stays.
  EXPECT_EQ(UIMgr::GetView<second::Twin>(), nullptr);
  EXPECT_TRUE(log.HasError("Twin"));
  EXPECT_EQ(UIMgr::GetView<first::Twin>(), kept);
  EXPECT_EQ(mgr().AllViewDict().at("Twin"), kept);
}

TEST_F(ViewsTest, ShortNamesDropNamespacesButKeepTemplateArguments) {
  EXPECT_EQ(ShortTypeName(typeid(first::Twin)), "Twin");
  // rfind with position 0 matches only at the very start, so the result 0 means the name begins
  // with "vector<"; the text of the arguments is left open because it differs between standard
  // libraries. Keeping the arguments is what lets PlainView<0> and PlainView<1> be registered side
  // by side.
  EXPECT_EQ(ShortTypeName(typeid(std::vector<std::string>)).rfind("vector<", 0), 0u);
}

TEST_F(ViewsTest, ASecondManagerDestroysItself) {
  auto prefab = engine::Template::Load("Common/UI/UIMgr");
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, where a
  // raw pointer would dangle.
  const engine::Ref<engine::GameObject> copy = *engine::Instantiate(**prefab);
  engine.RunFrame();
  EXPECT_EQ(UIMgr::Instance()->gameObject(), manager);
  EXPECT_FALSE(copy);
}

}  // namespace
}  // namespace views_testing

namespace views_testing {
namespace {

// Asks for a per-frame update; closes itself on the tick it is told to.
class TickingView : public PlainView<9> {
 public:
  bool NeedUpdate() const override { return true; }
  void Update() override {
    // The count rises before the comparison, so closeOnTick = 3 closes on the third update, and
    // the default -1 is never reached.
    if (++ticks == closeOnTick) Close();
  }
  int ticks = 0;
  int closeOnTick = -1;
};

TEST_F(ViewsTest, ShownViewsThatAskForUpdatesGetOneEachFrameUntilTheyClose) {
  auto ticking = View<TickingView>(EViewType::InGame);
  auto quiet = View<V0>(EViewType::InGame);
  engine.RunFrame();
  EXPECT_EQ(ticking->ticks, 0) << "a view not shown is not updated";

  // Of the five frames below, the first three update the view. The third closes it while the
  // manager is still going through its updates, so the layer's list changes during that pass.
  ticking->closeOnTick = 3;
  ticking->Open();
  quiet->Open();
  for (int i = 0; i < 5; ++i) engine.RunFrame();
  EXPECT_EQ(ticking->ticks, 3) << "closing itself inside its update ends its updates";
  EXPECT_EQ(mgr().Layer(EViewType::InGame).viewList(), (std::vector<std::shared_ptr<IView>>{quiet}));
}

}  // namespace
}  // namespace views_testing
