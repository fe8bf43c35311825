#pragma once
// The loading screen: it loads the play scene in the background with activation held back, fixes
// the withdraw currency, asks for the launch's app-open advert, starts attribution (whose callback
// sends the A/B request), synchronises the network time after one second and runs the progress
// bar. Once the time is in and the bar is full it fixes the cash or coin mode for the run, counts
// the day of play and lets the play scene activate; it closes when that scene is up.
#include <any>
#include <memory>
#include <string>

#include "engine/base/promise.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/ui/base_view.h"
#include "game/flow/loading_bar.h"
#include "game/flow/start_gates.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

class UILoading : public BaseView {
 public:
  static constexpr const char* kGameScene = "Game";
  /// Seconds of game time between the set-up and the time request.
  static constexpr float kTimeDelay = 1.0f;

  /// The notice bus must not keep a listener that is gone.
  ~UILoading() override { StopListening(); }

  std::string Path() const override { return "UI/UILoading"; }
  EViewType ViewType() const override { return EViewType::Middle; }
  bool NeedUpdate() const override { return true; }
  /// The screen covers the whole display, notch included.
  void AdjustSafeArea() override {}

  void Init() override;
  void OnShow() override;
  void UpdateData(int /*code*/) override {}
  void Update() override;
  void OnClose() override;
  void OnDestroy() override {}

  /// Notice-bus listener: the app-open notice (109) is one half of the speed-up.
  void OnNotice(int type, const std::any& msg);
  /// Activates the play scene when the time is in, the bar is full and activation has not started.
  void LoadGameScene();
  /// Waits one second, then synchronises the network time.
  engine::Routine FirstCheck();
  /// The speed-up once both the app-open notice and the A/B answer are in.
  void TryAccelerate();
  /// Forwards to the remote-data reader; nothing calls it.
  static engine::Promise<bool> InitConfigs(bool isBuyUser);

  /// The A/B request has ended (successfully or not).
  void OnAbEnded();

  const LoadingBar& Bar() const { return bar_; }
  const StartGates& Gates() const { return gates_; }
  /// The app-open notice and the A/B answer are in: the two halves of the speed-up.
  bool bGetOpenAds = false;
  bool bAb = false;

 private:
  void StopListening();
  void AskAppOpenAd();
  void StartAttribution();
  void ShowProgress();

  std::shared_ptr<engine::AsyncOperation> m_Operation;
  engine::Ref<engine::Text> fillText;
  engine::Ref<engine::Image> fillImg;
  LoadingBar bar_;
  StartGates gates_;
  bool listening_ = false;
};

/// The same screen on its night-sky template; nothing opens it.
class UILoadingMystery : public UILoading {
 public:
  std::string Path() const override { return "UI/UILoadingMystery"; }
};
