/*
 * Turns taps on the settings dialog into sound and vibration toggles or opened web pages. AudioMgr
 * holds the settings, and RefreshMarks reads them back after each toggle, so the dialog keeps no
 * copy.
 */
#include "game/screens/ui_setting.h"

#include "engine/core/application.h"
#include "framework/core/audio_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/data/global_config.h"

void UISetting::Init() {
  const std::weak_ptr<UISetting> self = std::static_pointer_cast<UISetting>(shared_from_this());
  // The helper captures by reference because it is used only inside Init; the click handler
  // outlives Init, so it copies the weak view and the member pointer.
  auto bind = [&](const char* path, void (UISetting::*handler)()) {
    if (auto* button = Find<UIButton>(path)) button->OnClick([self, handler](UIButton&) {
        if (auto view = self.lock()) ((*view).*handler)();
      });
  };
  bind("Panel/CloseBt", &UISetting::Close);
  bind("Panel/Sounds", &UISetting::SoundClick);
  bind("Panel/Vibrate", &UISetting::VibrateClick);
  bind("Panel/TeBt", &UISetting::TerClick);
  bind("Panel/PrBt", &UISetting::PriClick);
  bind("Panel/RPBt", &UISetting::RPClick);
  UIMgr::SetActive(Find("Panel/RPBt"), false);
}

void UISetting::RefreshMarks() {
  AudioMgr* audio = AudioMgr::Instance();
  // Without an AudioMgr both settings are shown as on. Each has two marks with opposite states,
  // and the one named "No" is visible while the setting is on.
  const bool sound = !audio || audio->SoundOn();
  const bool vibration = !audio || audio->VibrationOn();
  UIMgr::SetActive(Find("Panel/Sounds/Off"), !sound);
  UIMgr::SetActive(Find("Panel/Sounds/No"), sound);
  UIMgr::SetActive(Find("Panel/Vibrate/Off"), !vibration);
  UIMgr::SetActive(Find("Panel/Vibrate/No"), vibration);
}

void UISetting::SoundClick() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->SetSoundOn(!audio->SoundOn());
  RefreshMarks();
}

void UISetting::VibrateClick() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->SetVibrationOn(!audio->VibrationOn());
  RefreshMarks();
}

void UISetting::TerClick() { engine::Application::OpenURL(Tarnvale::Cfg::GlobalConfig::GetTermsUse()); }
void UISetting::PriClick() { engine::Application::OpenURL(Tarnvale::Cfg::GlobalConfig::GetPolicy()); }
