// View bases: hook order on first and later openings, the dialog's pop-in and pop-out on the
// virtual clock, its mask and blank, the back key while it closes, reopening while it closes,
// full screens and the banner switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "framework/ui/banner_mgr.h"
#include "framework/ui/canvas_layer.h"
#include "framework/ui/full_view.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

using D0 = TestDialog<10>;
using D1 = TestDialog<11>;

// The frame is the second child, between mask and blank, so a change in the order of the children
// breaks this helper and the next one.
float FrameScale(const IView& dialog) { return dialog.root()->GetChild(1)->localScale().x; }
// At scale 0 the blank covers nothing and lets touches through; at 1 it lies over the whole
// dialog.
float BlankScale(const IView& dialog) { return dialog.root()->GetChild(2)->localScale().x; }

TEST_F(ViewsTest, FirstOpeningRunsInitOnceAndLaterOpeningsOnlyShow) {
  auto a = View<PlainView<0>>(EViewType::Other);
  a->Open();
  // Opening a plain view that is already open runs OnShow again with no OnClose before it, unlike
  // a dialog, which ends its showing first.
  a->Open();
  a->Close();
  a->Open();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V0.Init", "V0.OnLanguage", "V0.OnShow", "V0.OnShow", "V0.OnClose",
                                                 "V0.OnShow"}));
}

TEST_F(ViewsTest, APlainViewReplacedOnItsLayerClosesBeforeTheNewOneShows) {
  auto a = View<PlainView<0>>(EViewType::SubDialog);
  auto b = View<PlainView<1>>(EViewType::SubDialog);
  a->Open();
  // Reading the log also empties it, so what follows starts from a clean record.
  TakeLog();
  b->Open();
  // The new view is set up before the old one closes, so its Init must not count on the old one
  // being gone.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V1.Init", "V1.OnLanguage", "V0.OnClose", "V1.OnShow"}));
}

TEST_F(ViewsTest, DialogGetsMaskFirstFrameSecondAndBlankLast) {
  auto d = View<D0>(EViewType::Dialog);
  d->Open();
  engine::Transform* root = d->root();
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "Mask");
  EXPECT_EQ(root->GetChild(1)->gameObject()->name(), "Frame");
  EXPECT_EQ(root->GetChild(2)->gameObject()->name(), "Blank");
  EXPECT_EQ(BlankScale(*d), 0.f) << "touches reach the shown dialog";
}

TEST_F(ViewsTest, DialogPopsInAndOutOnTheClock) {
  auto d = View<D0>(EViewType::Dialog);
  d->Open();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V10.Init", "V10.OnLanguage", "V10.OnShow"})) << "OnShow at once";
  // The pop-in starts just above zero and reaches full size within 0.3 s.
  EXPECT_FLOAT_EQ(FrameScale(*d), 0.001f);
  engine.RunSeconds(0.1);
  EXPECT_GT(FrameScale(*d), 0.5f);
  engine.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(FrameScale(*d), 1.0f);

  d->Close();
  EXPECT_EQ(BlankScale(*d), 1.f) << "the blank takes every touch while it closes";
  // A state of Open does not mean the dialog is usable: state, hook and view list change only when
  // the pop-out has ended, between 0.2 and 0.3 s.
  engine.RunSeconds(0.2);
  EXPECT_EQ(UIMgr::GetState<D0>(), EViewState::Open) << "still visibly open during the pop-out";
  EXPECT_TRUE(TakeLog().empty());
  engine.RunSeconds(0.1);
  EXPECT_EQ(UIMgr::GetState<D0>(), EViewState::Close);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V10.OnClose"}));
  EXPECT_TRUE(mgr().Layer(EViewType::Dialog).viewList().empty());
}

TEST_F(ViewsTest, ADialogThatReplacesAnotherWaitsHalfASecondMore) {
  auto a = View<D0>(EViewType::Dialog);
  auto b = View<D1>(EViewType::Dialog);
  a->Open();
  engine.RunSeconds(1);
  TakeLog();

  b->Open();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V11.Init", "V11.OnLanguage", "V11.OnShow"}));
  // The layer lists only the new dialog at once, although the old one is still popping out on the
  // screen.
  EXPECT_EQ(mgr().Layer(EViewType::Dialog).viewList(), (std::vector<std::shared_ptr<IView>>{b}));
  engine.RunSeconds(0.3);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V10.OnClose"})) << "the replaced dialog closes after 0.25 s";
  EXPECT_FLOAT_EQ(FrameScale(*b), 0.001f);
  engine.RunSeconds(0.15);
  EXPECT_FLOAT_EQ(FrameScale(*b), 0.001f) << "still waiting at 0.45 s";
  // Reaches 0.8 s in all: half a second of waiting and then the usual 0.3 s of pop-in.
  engine.RunSeconds(0.35);
  EXPECT_FLOAT_EQ(FrameScale(*b), 1.0f) << "popped in by 0.8 s";
}

TEST_F(ViewsTest, ADialogOnAnOrderedLayerWaitsTooButLeavesTheOtherView) {
  auto below = View<PlainView<0>>(EViewType::Middle, 5);
  auto d = View<D0>(EViewType::Middle, 20);
  below->Open();
  d->Open();
  // Views with different orders share this layer, so nothing is replaced. The wait follows from
  // another view being on the layer and not from closing it.
  EXPECT_EQ(mgr().Layer(EViewType::Middle).viewList().size(), 2u);
  engine.RunSeconds(0.45);
  EXPECT_FLOAT_EQ(FrameScale(*d), 0.001f);
  engine.RunSeconds(0.35);
  EXPECT_FLOAT_EQ(FrameScale(*d), 1.0f);
}

TEST_F(ViewsTest, ADialogShownAgainWhileOnTopEndsTheShowingAndReplaysWithoutDelay) {
  auto d = View<D0>(EViewType::Dialog);
  d->Open();
  engine.RunSeconds(1);
  TakeLog();
  d->Open();
  // Each showing gets its own OnClose, even when the next one follows at once, and Init is not
  // repeated.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V10.OnClose", "V10.OnShow"}));
  EXPECT_FLOAT_EQ(FrameScale(*d), 0.001f);
  // Full size after 0.3 s leaves no room for the half-second wait: the dialog itself does not
  // count as another view.
  engine.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(FrameScale(*d), 1.0f);
}

TEST_F(ViewsTest, BackKeyReachesTheDialogOnlyWhileItIsShownAndNotClosing) {
  auto d = View<D0>(EViewType::Dialog);
  d->Open();
  engine.RunSeconds(0.5);
  PressBack();
  EXPECT_EQ(d->backs, 1);
  d->Close();
  PressBack();
  EXPECT_EQ(d->backs, 1);
  // Proves that the dialog was still there when the key came, so it was the closing that held the
  // key back.
  EXPECT_EQ(UIMgr::GetState<D0>(), EViewState::Open) << "the back key came during the pop-out";
}

TEST_F(ViewsTest, ADialogReopenedWhileClosingStaysOpen) {
  auto d = View<D0>(EViewType::Dialog);
  d->Open();
  engine.RunSeconds(0.5);
  d->Close();
  engine.RunSeconds(0.1);
  TakeLog();
  d->Open();
  // Runs well past the moment at which the interrupted pop-out would have ended. If that were
  // still pending, it would close the dialog after it had been reopened.
  engine.RunSeconds(1);
  EXPECT_EQ(UIMgr::GetState<D0>(), EViewState::Open);
  EXPECT_FLOAT_EQ(FrameScale(*d), 1.0f);
  EXPECT_EQ(BlankScale(*d), 0.f);
  EXPECT_EQ(mgr().GetLast(EViewType::Dialog), d);
  // The cut pop-out must not add a second OnClose when its time comes.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"V10.OnClose", "V10.OnShow"})) << "one close for the cut showing";
}

TEST_F(ViewsTest, ADialogClosedDuringItsPopInDoesNotFinishOpening) {
  // Counts how often the pop-in runs to its end.
  struct Counting : TestDialog<12> {
    int opened = 0;
    void AfterOpenTween() override { ++opened; }
  };
  auto d = View<Counting>(EViewType::Dialog);
  d->Open();
  engine.RunSeconds(0.1);
  d->Close();
  // Long enough for both the broken-off pop-in and the pop-out to finish, so a late call would be
  // counted.
  engine.RunSeconds(1);
  EXPECT_EQ(d->opened, 0);
  EXPECT_EQ(UIMgr::GetState<Counting>(), EViewState::Close);
}

// The test decides through the field whether this screen wants the banner.
struct Screen : LoggedView<FullView, 20> {
  bool banner = false;
  bool ShowBanner() const override { return banner; }
};

TEST_F(ViewsTest, FullScreensPassOnlyBannerChanges) {
  auto screen = View<Screen>(EViewType::Main);
  // BannerMgr is shared, so its state may come from an earlier test. Starting from the opposite
  // value guarantees a change at the first opening.
  const bool before = BannerMgr::Instance().shown();
  screen->banner = !before;
  screen->Open();
  screen->Open();
  screen->banner = before;
  screen->Open();
  // Three openings give two entries, because the second asks for what is already set.
  EXPECT_EQ(face->banners, (std::vector<bool>{!before, before}));
}

TEST_F(ViewsTest, ShowBeforeOpenIsRefused) {
  auto a = UIMgr::GetView<PlainView<0>>();
  // Show() is not an entry point of its own: without Open() it logs an error and runs no hook, not
  // even Init.
  a->Show();
  EXPECT_TRUE(log.HasError("请使用Open()"));
  EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
}  // namespace views_testing
