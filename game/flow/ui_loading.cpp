/*
 * Drives the loading screen from several independent events towards a single activation of the
 * play scene. Time, bar and A/B events set their flags and then call the same start method, whose
 * gates let one call through. The app-open notice and the A/B end together only speed up the bar.
 * Later frames watch the scene operation and close the screen. Callbacks that may outlive the
 * screen hold it weakly.
 */
#include "game/flow/ui_loading.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"
#include "framework/core/game_settings.h"
#include "framework/core/notice_center.h"
#include "game/data/e_notice.h"
#include "game/data/game_prefs.h"
#include "game/flow/game_mgr.h"
#include "game/flow/play_day.h"
#include "game/flow/remote_data_control.h"
#include "game/flow/server_mgr.h"
#include "game/flow/utils.h"
#include "sdk/ads/flow_ad_mgr.h"
#include "sdk/attribution/apps_flyer_mgr.h"

namespace {

constexpr int kOpenAdsShow = static_cast<int>(ENotice::OpenAdsShow);
constexpr int kBuyChannel = static_cast<int>(ENotice::BuyChannel);

}  // namespace

void UILoading::Init() {
  m_Operation = engine::SceneManager::LoadSceneAsync(kGameScene);
  // Holds the loaded scene back; without this it could replace the screen before the time and the
  // bar are ready.
  if (m_Operation) m_Operation->allowSceneActivation = false;
  if (auto* text = Find<engine::Text>("Panel/FillText")) fillText = engine::Ref<engine::Text>(text);
  if (auto* image = Find<engine::Image>("Panel/Fill/FillimgMask/Fillimg")) fillImg = engine::Ref<engine::Image>(image);
  gates_.bGetTime = false;
  StartRoutine(FirstCheck());
  GameMgr::RefreshLanguage();
  AskAppOpenAd();
  StartAttribution();
}

void UILoading::AskAppOpenAd() {
  // The stored answer of test 772 decides; one that is no array of records counts as having no
  // app-open entry.
  KilnSDK::Ad::FlowAdMgr::Instance().LoadAndShowAdMobAppOpenAdWithDefualtAB(ServerMgr::Instance().ABTestCenter(),
                                                                           kOpenAdsShow);
}

void UILoading::StartAttribution() {
  std::weak_ptr<IView> self = weak_from_this();
  auto classified = [self](AppsFlyerSDK::FirstUserType, AppsFlyerSDK::SecondUserType) {
    // The request starts only after classification, because it sends the buy channel. It goes out
    // even if the screen has gone; just the report back needs the view.
    ServerMgr::Instance().RequestABTest().Then([self](bool) {
      if (auto view = self.lock()) static_cast<UILoading&>(*view).OnAbEnded();
    });
  };
  AppsFlyerSDK::AppsFlyerMgr::Init(GameSettings::Get().AppsFlyerDevKey, classified, "");
}

void UILoading::OnShow() {
  bar_.speed = LoadingBar::kStartSpeed;
  bar_.acceleration = LoadingBar::kBaseAcceleration;
  // Showing the screen again resets the bar's speed but must not register the listeners twice.
  if (listening_) return;
  listening_ = true;
  NoticeCenter::Instance().Register(kOpenAdsShow, NoticeAction(this, &UILoading::OnNotice));
  NoticeCenter::Instance().Register(kBuyChannel, NoticeAction(this, &UILoading::OnNotice));
}

void UILoading::OnClose() { StopListening(); }

void UILoading::StopListening() {
  // Both closing and the destructor come here, so a second call has to do nothing.
  if (!listening_) return;
  listening_ = false;
  NoticeCenter::Instance().Remove(kOpenAdsShow, NoticeAction(this, &UILoading::OnNotice));
  NoticeCenter::Instance().Remove(kBuyChannel, NoticeAction(this, &UILoading::OnNotice));
}

void UILoading::OnNotice(int type, const std::any& /*msg*/) {
  if (type != kOpenAdsShow) return;
  bGetOpenAds = true;
  TryAccelerate();
}

void UILoading::OnAbEnded() {
  bAb = true;
  TryAccelerate();
  // Asks again, though the A/B end opens no gate: the scene starts here only if time and bar are
  // already in.
  LoadGameScene();
}

void UILoading::TryAccelerate() {
  // The two events may come in either order; each calls this, and the later one raises the
  // acceleration.
  if (bGetOpenAds && bAb) bar_.acceleration = LoadingBar::kSpeedUp;
}

engine::Routine UILoading::FirstCheck() {
  std::weak_ptr<IView> self = weak_from_this();
  co_await engine::WaitForSeconds(kTimeDelay);
  // The screen may have been destroyed during the wait, so nothing after it uses `this` directly.
  if (self.expired()) co_return;
  ServerMgr::Instance().SyncNetWorkTime([self](bool synced) {
    auto view = self.lock();
    if (!view || !synced) return;
    auto& loading = static_cast<UILoading&>(*view);
    loading.gates_.bGetTime = true;
    loading.LoadGameScene();
  });
}

void UILoading::Update() {
  if (gates_.isLoadEnd) {
    // The play scene is up: the screen has done its work.
    if (!m_Operation || m_Operation->isDone()) Close();
    return;
  }
  // A full bar can still be waiting for the time; the time callback then starts the scene, not
  // this method.
  if (bar_.finished) return;
  if (bar_.Step(engine::Time::deltaTime())) {
    // Sets the image to exactly full, as this path returns before ShowProgress.
    if (fillImg) fillImg->SetFillAmount(1);
    gates_.bProgress = true;
    LoadGameScene();
    return;
  }
  ShowProgress();
}

void UILoading::ShowProgress() {
  if (fillText) fillText->SetText(ConfigMgr::Instance().GetMessageFormat("wait_loading", {bar_.Percent()}));
  if (fillImg) fillImg->SetFillAmount(bar_.progress);
}

void UILoading::LoadGameScene() {
  // Everything below runs at most once per screen. The mode is fixed and the day counted before
  // activation is allowed, so the play scene starts with both settled.
  if (!gates_.TryStart()) return;
  ServerMgr::Instance().ABTest_Switch();
  GamePrefs& prefs = GamePrefs::Instance();
  if (!prefs.PD_IsNewPlayer()) prefs.SetPD_IsNewPlayer(true);
  CountPlayDay(prefs, Utils::GetNowDateDayString(), Utils::UploadAf);
  // Update closes the screen once the play scene is up.
  if (m_Operation) m_Operation->allowSceneActivation = true;
}

engine::Promise<bool> UILoading::InitConfigs(bool isBuyUser) { return RemoteDataControl::Instance().InitConfigs(isBuyUser); }
