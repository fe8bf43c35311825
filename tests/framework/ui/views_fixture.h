#pragma once
// A running engine with tweens, a 1080 x 1920 screen, the view manager built from its template and a
// framework face that records what the views report. Test views log their hooks into one list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/format.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/template.h"
#include "engine/render/render_components.h"
#include "engine/tween/registration.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/registration.h"
#include "framework/core/app_face.h"
#include "framework/ui/base_view.h"
#include "framework/ui/dialog.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui_registration.h"
#include "tests/framework/core/log_capture.h"

namespace views_testing {

struct Upload {
  std::string operationCode, entrance;
  bool operator==(const Upload&) const = default;
};

class RecordingFace : public Common::IAppFace {
 public:
  void WatchVideo(std::function<void(bool)> callback, const std::string&, const std::string&) override { callback(true); }
  void ShowBanner(bool show) override { banners.push_back(show); }
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string&, const std::string&,
              const std::string&) override {
    uploads.push_back({operationCode, entrance});
  }
  std::string GetLanguageMessage(const std::string& key) override { return "text of " + key; }
  std::string GetLanguage() override { return "English"; }

  std::vector<views_testing::Upload> uploads;
  std::vector<bool> banners;
};

/// Hook calls of every test view, as "<view>.<hook>".
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

/// A view of any base whose hooks log themselves; the layer and order are set per test.
template <class Base, int Id>
class LoggedView : public Base {
 public:
  EViewType type = EViewType::Other;
  int viewOrder = 0;
  std::string path = std::is_base_of_v<Dialog, Base> ? "Tests/Views/SampleDialog" : "Tests/Views/Plain";
  int backs = 0;

  std::string Path() const override { return path; }
  EViewType ViewType() const override { return type; }
  int order() const override { return viewOrder; }
  void Init() override { Log("Init"); }
  void OnLanguage() override { Log("OnLanguage"); }
  void OnShow() override { Log("OnShow"); }
  void UpdateData(int code) override { Log("UpdateData " + std::to_string(code)); }
  void OnBack() override { ++backs; }
  void OnClose() override { Log("OnClose"); }
  void OnDestroy() override { Log("OnDestroy"); }

  static std::string Name() { return engine::Format("V{0}", Id); }

 private:
  void Log(const std::string& hook) { HookLog().push_back(Name() + "." + hook); }
};

/// The engine's and the framework's component types, registered once per test program.
inline void RegisterViewComponentsOnce() {
  static const bool registered = [] {
    engine::RegisterRenderComponents();
    engine::RegisterTweenComponents();
    engine::RegisterUiComponents();
    RegisterFrameworkViewComponents();
    return true;
  }();
  (void)registered;
}

template <int Id>
using PlainView = LoggedView<BaseView, Id>;
template <int Id>
using TestDialog = LoggedView<Dialog, Id>;

class ViewsTest : public ::testing::Test {
 protected:
  ViewsTest() {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({0, 0, 1080, 1920});
    RegisterViewComponentsOnce();
    engine::InstallTweens(engine);
    Common::AppFace::Self().AssembleAppFace(face);
    HookLog().clear();
    auto prefab = engine::Template::Load("Common/UI/UIMgr");
    EXPECT_TRUE(prefab.Ok()) << prefab.ErrorText();
    if (prefab.Ok()) manager = *engine::Instantiate(**prefab);
  }
  ~ViewsTest() override {
    engine::GameObject::Destroy(manager);
    engine.RunFrame();
    Common::AppFace::Self().AssembleAppFace(nullptr);
  }

  /// The registered view of class V, placed on a layer with an order.
  template <class V>
  std::shared_ptr<V> View(EViewType type, int order = 0) {
    std::shared_ptr<V> view = UIMgr::GetView<V>();
    view->type = type;
    view->viewOrder = order;
    return view;
  }

  UIMgr& mgr() { return *UIMgr::Instance(); }
  void PressBack() {
    engine::Input::QueueKey(engine::kBackKey, true);
    engine.RunFrame();
    engine::Input::QueueKey(engine::kBackKey, false);
    engine.RunFrame();
  }
  std::vector<std::string> TakeLog() { return std::exchange(HookLog(), {}); }

  framework_testing::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<RecordingFace> face = std::make_shared<RecordingFace>();
  engine::GameObject* manager = nullptr;
};

}  // namespace views_testing
