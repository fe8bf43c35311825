/*
 * Checks who opens a withdraw view: the view itself by default, or a host's face once one is
 * assembled. A view that counts its openings and a face that merely notes the views it is given
 * tell the two apart. The face is shared state reached through static calls, so the test puts the
 * default back before it ends.
 */
#include "withdraw/app_face.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ui/i_view.h"

namespace {

using WithdrawComponent::AppFace;

// A view that only counts its openings.
class CountingView : public IView {
 public:
  std::string Path() const override { return "UI/Test"; }
  EViewType ViewType() const override { return EViewType::Main; }
  bool NeedUpdate() const override { return false; }
  bool ShowBanner() const override { return false; }
  int order() const override { return 0; }
  engine::Transform* root() const override { return nullptr; }
  const ViewClass* BackFromView() const override { return nullptr; }
  void SetBackFromView(const ViewClass*) override {}
  const ViewClass* OpenFromView() const override { return nullptr; }
  void SetOpenFromView(const ViewClass*) override {}
  void Init() override {}
  void OnShow() override {}
  void OnLanguage() override {}
  void UpdateData(int) override {}
  void Update() override {}
  void OnBack() override {}
  void OnClose() override {}
  void OnDestroy() override {}
  void Open() override { ++opened; }
  void OpenWithParent(engine::Transform*) override {}
  void Show() override {}
  void Hide() override {}
  void Close() override {}
  void Back() override {}
  void Destroy() override {}

  int opened = 0;
};

// Notes the view without opening it, so `opened` stays as it was while this face is in charge. The
// pointers do not own the views.
class HostFace : public WithdrawComponent::IAppFace {
 public:
  void Open(IView& view) override { views.push_back(&view); }
  std::vector<IView*> views;
};

TEST(WithdrawAppFaceTest, ViewsOpenThemselvesUntilAHostTakesOver) {
  CountingView view;
  AppFace::Instance().Open(view);
  EXPECT_EQ(view.opened, 1);

  auto host = std::make_shared<HostFace>();
  AppFace::Self().AssembleAppFace(host);
  AppFace::Instance().Open(view);
  // Still 1: the call went to the host alone, not to both.
  EXPECT_EQ(view.opened, 1);
  EXPECT_EQ(host->views, std::vector<IView*>{&view});

  // Assembling null brings back the default face. It also keeps this test's host from receiving
  // views that later tests open.
  AppFace::Self().AssembleAppFace(nullptr);
  AppFace::Instance().Open(view);
  EXPECT_EQ(view.opened, 2);
}

}  // namespace
