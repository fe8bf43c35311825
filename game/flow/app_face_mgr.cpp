/*
 * Connects the shared and network layers to the game by answering their requests through its
 * managers. Install registers one object with both layers, so they share its language state.
 * Requests that need a screen or a manager check that it exists first and otherwise fall back to a
 * plain answer, so a caller waiting for a result still gets one.
 */
#include "game/flow/app_face_mgr.h"

#include "engine/core/application.h"
#include "framework/core/audio_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/waiting_view.h"
#include "game/flow/game_mgr.h"
#include "game/flow/network_error_ui.h"
#include "game/flow/system_language.h"
#include "game/flow/utils.h"
#include "sdk/attribution/apps_flyer_mgr.h"

namespace {

// Held by shared pointer because both layers are given the same object; it is built on first use.
std::shared_ptr<AppFaceMgr>& Shared() {
  static std::shared_ptr<AppFaceMgr> face = std::make_shared<AppFaceMgr>();
  return face;
}

}  // namespace

AppFaceMgr& AppFaceMgr::Instance() { return *Shared(); }

void AppFaceMgr::Install() {
  Common::AppFace::Self().AssembleAppFace(Shared());
  NetLayer::AppFace::Self().AssembleAppFace(Shared());
}

// The order of this list is the order in which ChangeLanguage steps through the languages.
AppFaceMgr::AppFaceMgr()
    : testList{std::string(system_language::English),   std::string(system_language::ChineseSimplified),
               std::string(system_language::Japanese),  std::string(system_language::German),
               std::string(system_language::French),    std::string(system_language::Spanish),
               std::string(system_language::Portuguese), std::string(system_language::Russian),
               std::string(system_language::Thai),      std::string(system_language::ChineseTraditional)} {}

// The statistics object is accepted for the interface but not passed on.
void AppFaceMgr::WatchVideo(std::function<void(bool)> callback, const std::string& tab,
                            const std::string& /*statisticsObject*/) {
  GameMgr* manager = GameMgr::instance();
  if (!manager) {
    // Only screens over the play scene ask, so the manager is there; answer rather than hang.
    engine::Log::Error("AppFaceMgr: no game manager for a rewarded video");
    if (callback) callback(false);
    return;
  }
  // The manager reports success and a code; the code is dropped here, as the interface passes on
  // success alone. An empty callback is tolerated.
  manager->WatchVideo(
      [callback = std::move(callback)](bool success, int /*code*/) {
        if (callback) callback(success);
      },
      tab);
}

void AppFaceMgr::Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
                        const std::string& remark, const std::string& statisticsObject) {
  Utils::Upload(operationCode, entrance, tab, remark, statisticsObject);
}

// Asks the system for the language once. The flag keeps later calls from overwriting a language
// that ChangeLanguage has picked since.
void AppFaceMgr::InitLang() {
  if (isInitLang) return;
  lang = engine::Application::systemLanguage();
  isInitLang = true;
}

// An unknown key gives an empty text. For a known one the current language picks the column, so a
// change of language shows at the next call.
std::string AppFaceMgr::GetLanguageMessage(const std::string& key) {
  const MessageCfg* row = ConfigMgr::Instance().GetMessageCfg(key);
  if (!row) return {};
  InitLang();
  return system_language::MessageColumn(*row, lang);
}

std::string AppFaceMgr::GetLanguage() {
  InitLang();
  return lang;
}

// Does nothing without a view manager or waiting view, so requests made that early simply show no
// indicator.
void AppFaceMgr::ShowIndicator(bool display) {
  if (!UIMgr::Instance()) return;
  std::shared_ptr<WaitingView> waiting = UIMgr::GetView<WaitingView>();
  if (!waiting) return;
  if (display) {
    waiting->Open();
  } else {
    waiting->Close();
  }
}

// Returns at once with a promise that stays open until the player answers the dialog. Without a
// dialog it is resolved before it is returned.
engine::Promise<NetLayer::RetryResult> AppFaceMgr::OpenInterrupt(const NetLayer::RetryContext& /*context*/) {
  engine::Promise<NetLayer::RetryResult> answer;
  std::shared_ptr<NetworkErrorUI> dialog = UIMgr::Instance() ? UIMgr::GetView<NetworkErrorUI>() : nullptr;
  if (!dialog) {
    // No view manager to ask the player through: give up the way the layer's own default does.
    answer.Resolve(NetLayer::RetryResult{});
    return answer;
  }
  // The callback resolves its own copy of the promise, which reaches the caller because copies
  // stand for the same pending answer.
  dialog->Open([answer](bool retry) { answer.Resolve(NetLayer::RetryResult{retry, false}); }, false);
  return answer;
}

// The loading screen starts the attribution wrapper before anything asks; until then the answers are
// the wrapper's own before its conversion data arrives.
std::string AppFaceMgr::GetUtmSource() {
  const AppsFlyerSDK::AppsFlyerMgr* attribution = AppsFlyerSDK::AppsFlyerMgr::Instance();
  return attribution ? attribution->GetUtmSource() : "unknown_buychannel";
}

// A static call, so unlike its neighbours it needs no instance check.
int AppFaceMgr::GetUserFrom() { return AppsFlyerSDK::AppsFlyerMgr::GetUserFrom(); }

std::string AppFaceMgr::GetCampaign() {
  const AppsFlyerSDK::AppsFlyerMgr* attribution = AppsFlyerSDK::AppsFlyerMgr::Instance();
  // The fallback is the word "null" as text, not an empty string, so a test for emptiness does not
  // catch it.
  return attribution ? attribution->GetCampaign() : "null";
}
std::string AppFaceMgr::GetUserId() { return Kiln2Platform::GetDeviceId(); }

void AppFaceMgr::ChangeLanguage() {
  // Steps before reading and wraps at the end: with ten languages, index 9 is followed by 0.
  test_index = (test_index + 1) % static_cast<int>(testList.size());
  lang = testList[static_cast<size_t>(test_index)];
}

int AppFaceMgr::GetVersionCode() { return Kiln2Platform::GetVersionCode(); }

std::string AppFaceMgr::GetCountryCode() { return Kiln2Platform::GetCountryCode(); }

void AppFaceMgr::PlayClickSound() {
  // Without an audio manager the click is silent.
  if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayClipById(0);
}
