// Pointer events: which object a press, release, click or drag reaches among overlapping
// graphics, through canvas groups, raycast targets and sort orders; input switched off; pointer
// over UI; one finger at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Sends simulated presses, moves and releases at overlapping graphics and checks which objects
// were told, and in what order. The small behaviours here append "object.event" strings to one log
// shared by the whole process, and tests take its contents after each gesture. The fixture clears
// the log and runs one frame before a test starts, so the graphics are in place when the first
// finger lands. Some tests change raycast settings, canvas groups or sorting between gestures to
// move events to another object.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Handles the whole range of pointer events, so an object carrying it gets every step of a gesture
// and hides nothing from the log. ClickOnly and DragOnly below handle less, which lets events pass
// to a parent.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }

 private:
  void Add(const char* what) { Log().push_back(gameObject()->name() + "." + what); }
};

class EventRoutingTest : public UiTest {
 protected:
  void SetUp() override {
    // The log is static and outlives the fixture, so entries from an earlier test have to go
    // first.
    Log().clear();
    events = MakeEventSystem();
    canvas = MakeCanvas();
    // Back covers [-200, 200]; Front, drawn later, covers [0, 200] horizontally.
    back = MakeImage(canvas->transform(), "Back", {0, 0}, {400, 400});
    front = MakeImage(canvas->transform(), "Front", {100, 0}, {200, 400});
    back->gameObject()->AddComponent<Recorder>();
    front->gameObject()->AddComponent<Recorder>();
    engine.RunFrame();
  }
  // Returns the log and leaves it empty, so each expectation covers only what happened since the
  // last call.
  std::vector<std::string> Take() { return std::exchange(Log(), {}); }

  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
  Image* back = nullptr;
  Image* front = nullptr;
};

TEST_F(EventRoutingTest, TheTopmostGraphicTakesTheTap) {
  // x = 100 lies on both images, and Front wins because it is drawn later. The exit at the end
  // comes from lifting the finger, not from moving away.
  Tap(At({100, 0}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Front.enter", "Front.down", "Front.up", "Front.click", "Front.exit"}));
  Tap(At({-100, 0}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
  // x = 300 is beyond the right edge of both images at 200.
  Tap(At({300, 0}));
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventRoutingTest, GraphicsThatTakeNoRaycastsLetThePointerThrough) {
  // Each case hides Front from the pointer in a different way, and the same tap must then reach
  // Back with the full sequence.
  struct Case {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Case> cases = {
      {"raycast target off", [&] { front->raycastTarget = false; }},
      {"group blocks no raycasts", [&] { front->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
      {"graphic disabled", [&] { front->SetEnabled(false); }},
      {"object inactive", [&] { front->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    Tap(At({100, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
    // Undo for the next case.
    front->raycastTarget = true;
    // The group added by the second case stays on the object, so it is set to block again instead
    // of being removed. The first case runs before it exists, hence the check.
    if (auto* g = front->gameObject()->GetComponent<CanvasGroup>()) g->SetBlocksRaycasts(true);
    front->SetEnabled(true);
    front->gameObject()->SetActive(true);
  }
}

TEST_F(EventRoutingTest, AGroupThatIgnoresItsParentsStillBlocks) {
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  // At y 250..350 this lies above Back, which ends at 200, so a tap that passes through Inner
  // reaches nothing and the log stays empty.
  Image* inner = MakeImage(panel, "Inner", {0, 300}, {100, 100});
  inner->gameObject()->AddComponent<Recorder>();
  Tap(At({0, 300}));
  EXPECT_TRUE(Take().empty());
  // The new group keeps its default of blocking raycasts and no longer takes the panel's setting
  // into account. The five events are enter, down, up, click and exit.
  inner->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  Tap(At({0, 300}));
  EXPECT_EQ(Take().size(), 5u);
}

TEST_F(EventRoutingTest, EventsReachTheNearestHandlerUpTheHierarchy) {
  RectTransform* panel = MakeRect(canvas->transform(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {300, 300}});
  panel->gameObject()->AddComponent<Recorder>();
  RectTransform* row = MakeRect(panel, "Row", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
  row->gameObject()->AddComponent<Image>();  // hit, but handles nothing itself
  Tap(At({0, 500}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Panel.enter", "Panel.down", "Panel.up", "Panel.click", "Panel.exit"}));
}

TEST_F(EventRoutingTest, AReleaseElsewhereIsNoClick) {
  Press(At({100, 0}));
  Move(At({-100, 0}));
  Release(At({-100, 0}));
  // Enter and exit follow the finger, while drag and up stay with the object that was pressed.
  // Back therefore sees the finger arrive but gets no down or up, and no object gets a click.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Front.enter", "Front.down", "Front.exit", "Back.enter", "Front.begin",
                                              "Front.drag", "Front.up", "Front.end", "Back.exit"}));
}

class ClickOnly : public Behaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { Log().push_back(gameObject()->name() + ".click"); }
};

class DragOnly : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Log().push_back(gameObject()->name() + ".begin"); }
  void OnDrag(PointerEventData&) override { Log().push_back(gameObject()->name() + ".drag"); }
  void OnEndDrag(PointerEventData&) override { Log().push_back(gameObject()->name() + ".end"); }
};

// The list handles drags and the item inside it handles clicks, as in a scrolling list. One press
// on the item can thus end as either, depending on how far the finger moves.
TEST_F(EventRoutingTest, DragsBeginPastTheThresholdAndTakeTheClickFromAnotherObject) {
  RectTransform* list = MakeRect(canvas->transform(), "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {400, 200}});
  list->gameObject()->AddComponent<DragOnly>();
  Image* item = MakeImage(list, "Item", {0, 0}, {400, 200});
  item->gameObject()->AddComponent<ClickOnly>();

  Press(At({0, 600}));
  Move(At({5, 600}));  // within 10 pixels: no drag yet
  Release(At({5, 600}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Item.click"}));

  Press(At({0, 600}));
  Move(At({30, 600}));
  Move(At({50, 600}));
  Release(At({50, 600}));
  // The first move crosses the threshold and gives both begin and drag; the second gives one more
  // drag.
  EXPECT_EQ(Take(), (std::vector<std::string>{"List.begin", "List.drag", "List.drag", "List.end"}))
      << "dragging the list is no click on the item";

  // One object that handles both keeps its click when released over it.
  Press(At({100, 0}));
  Move(At({130, 0}));
  Release(At({130, 0}));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Front.enter", "Front.down", "Front.begin", "Front.drag", "Front.up",
                                              "Front.click", "Front.end", "Front.exit"}));
}

TEST_F(EventRoutingTest, HigherSortOrdersAndOverridingNestedCanvasesDrawAndHitFirst) {
  Canvas* top = MakeCanvas("Top", 5);
  // Cover spans x -150..-50 and y -50..50, and the popup only the middle of it, x -125..-75 and y
  // -25..25.
  Image* cover = MakeImage(top->transform(), "Cover", {-100, 0}, {100, 100});
  cover->gameObject()->AddComponent<Recorder>();
  // A nested canvas overriding sorting rises above both; without a raycaster it takes nothing.
  RectTransform* popup = MakeRect(canvas->transform(), "Popup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {50, 50}});
  Canvas* nested = popup->gameObject()->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->SetSortingOrder(10);
  popup->gameObject()->AddComponent<Image>();
  popup->gameObject()->AddComponent<Recorder>();
  engine.RunFrame();

  Tap(At({-100, 0}));
  // The first entry is enough here, because enter goes first to the object that was hit.
  EXPECT_EQ(Take().front(), "Cover.enter") << "the popup's canvas has no raycaster";
  popup->gameObject()->AddComponent<GraphicRaycaster>();
  Tap(At({-100, 0}));
  EXPECT_EQ(Take().front(), "Popup.enter");
  // (-140, 40) is on Cover but outside the popup, so the higher canvas takes only the points it
  // covers.
  Tap(At({-140, 40}));
  EXPECT_EQ(Take().front(), "Cover.enter");
}

TEST_F(EventRoutingTest, ButtonsClickOnlyWhenInteractable) {
  Button* button = front->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap(At({100, 0}));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Tap(At({100, 0}));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  // The button's own flag is true again, so what stops the click here is the group on the canvas
  // above it.
  group->SetInteractable(false);
  Tap(At({100, 0}));
  EXPECT_EQ(clicks, 1) << "a group above that is not interactable disables the button";
  group->SetInteractable(true);
  Tap(At({100, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventRoutingTest, ColourTintFollowsTheButtonState) {
  Button* button = front->gameObject()->AddComponent<Button>();
  // Without a fade the tint takes its final value at once; otherwise the checks would catch a
  // colour in between.
  button->colors.fadeDuration = 0;
  Press(At({100, 0}));
  EXPECT_EQ(front->tintColor(), button->colors.pressedColor);
  Release(At({100, 0}));
  EXPECT_NE(front->tintColor(), button->colors.pressedColor);
  button->SetInteractable(false);
  // The disabled tint is checked after a frame, unlike the pressed one, which is read straight
  // after the press.
  engine.RunFrame();
  EXPECT_EQ(front->tintColor(), button->colors.disabledColor);
}

TEST_F(EventRoutingTest, TurningTheEventSystemOffStopsAllInput) {
  Press(At({100, 0}));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  // Switching off in the middle of a press still sends up and exit, so a pressed object is not
  // left waiting for a release. The later Release for the same finger must then add nothing.
  events->SetEnabled(false);  // the pressed object is released without a click
  EXPECT_EQ(Take(), (std::vector<std::string>{"Front.enter", "Front.down", "Front.up", "Front.exit"}));
  EXPECT_EQ(EventSystem::current(), nullptr);
  Release(At({100, 0}));
  Tap(At({100, 0}));
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(events->IsPointerOverGameObject());
  events->SetEnabled(true);
  Tap(At({100, 0}));
  // A complete new tap after switching back on shows that nothing from the interrupted press
  // remains.
  EXPECT_EQ(Take().size(), 5u);
}

TEST_F(EventRoutingTest, PointerOverUiIsKnownFromThePressUntilTheFrameAfterTheRelease) {
  Press(At({300, 0}));
  EXPECT_FALSE(events->IsPointerOverGameObject(0)) << "outside every graphic";
  Release(At({300, 0}));
  Press(At({100, 0}));
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  // The answer is kept per finger: finger 3 is not down, so it is over nothing although finger 0
  // is.
  EXPECT_FALSE(events->IsPointerOverGameObject(3));
  Release(At({100, 0}));
  EXPECT_TRUE(events->IsPointerOverGameObject()) << "still readable in the release frame";
  engine.RunFrame();
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventRoutingTest, WithMultiTouchOffASecondFingerReachesNothing) {
  Input::SetMultiTouchEnabled(false);
  // Finger 0 is still down when finger 1 lands on Front. Front must log nothing, and the second
  // finger's release must not end the first one's press, which still becomes a click.
  Press(At({-100, 0}), 0);
  Press(At({100, 0}), 1);
  Release(At({100, 0}), 1);
  Release(At({-100, 0}), 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
  Input::SetMultiTouchEnabled(true);
  Press(At({-100, 0}), 0);
  Press(At({100, 0}), 1);
  Release(At({100, 0}), 1);
  Release(At({-100, 0}), 0);
  // Five events for each of the two fingers.
  EXPECT_EQ(Take().size(), 10u);
}

}  // namespace
}  // namespace engine::testing
