/*
 * Decides what a press on the button means. OnPointerDown arms the long-press timer, Update
 * advances it and announces the phase and then the long press, and OnPointerClick treats the
 * release either as the end of a long press or as a click. m_disabled is separate from the
 * toolkit's interactable state: a click runs the callback only if both allow it, and otherwise can
 * show a toast.
 */
#include "framework/widgets/ui_button.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "framework/core/app_face.h"
#include "framework/ui/toast.h"
#include "framework/ui/ui_mgr.h"

namespace {

// Paths start "<root>/UICanvas/<layer canvas>": the first 16 characters end inside the layer's name.
constexpr size_t kTagPrefixLength = 16;
// Names the delayed re-enable so that a later SetDisabled can cancel it.
constexpr const char* kReEnableKey = "SetEnabled";

void Grey(engine::Graphic* graphic) {
  if (UIMgr* mgr = UIMgr::Instance()) {
    // The manager does the greying when there is one; otherwise the grey material is set directly.
    mgr->SetToGrey(graphic);
  } else {
    graphic->SetMaterial(engine::Material::Grey());
  }
}

}  // namespace

void UIButton::SetOnClick(VoidDelegate callback) {
  const std::string path = ObjectPath(gameObject());
  // A path shorter than the prefix leaves the tag as it was.
  if (path.size() >= kTagPrefixLength) {
    std::string rest = path.substr(kTagPrefixLength);
    const size_t slash = rest.find('/');
    // "Root/UICanvas/Layer/Shop/Buy" is cut to "yer/Shop/Buy"; dropping the rest of the layer name
    // leaves "Shop/Buy", and the tag becomes "Shop-Buy".
    if (slash != std::string::npos) rest = rest.substr(slash + 1);
    std::replace(rest.begin(), rest.end(), '/', '-');
    tag_ = std::move(rest);
  }
  m_onClick = std::move(callback);
}

UIButton& UIButton::OnClick(VoidDelegate callback) {
  SetOnClick(std::move(callback));
  return *this;
}

UIButton& UIButton::OnLongPress(LongPressDelegate callback) {
  onLongPress = std::move(callback);
  return *this;
}

UIButton& UIButton::OnLongPressIng(LongPressIngDelegate callback) {
  onLongPressIng = std::move(callback);
  return *this;
}

UIButton& UIButton::SetCDTime(float seconds) {
  CDTime = seconds;
  return *this;
}

UIButton& UIButton::SetSoundId(int id) {
  SoundId = id;
  return *this;
}

UIButton& UIButton::SetKey(int key) {
  Key = key;
  return *this;
}

void UIButton::SetDisabled(const std::string& key, bool autoEnable, bool grey) {
  msg_key = key;
  m_disabled = true;
  if (grey) ToGrey();
  if (autoEnable && CDTime > 0) {
    Invoke([this] { SetEnabled(); }, CDTime, kReEnableKey);
    return;
  }
  // Without this, a re-enable still pending from an earlier cooldown would end a disabling that is
  // meant to last.
  CancelInvoke(kReEnableKey);
}

void UIButton::SetEnabled() {
  m_disabled = false;
  ToColor();
}

void UIButton::SetEnabled(std::shared_ptr<engine::Material> material) {
  m_disabled = false;
  ToColor(std::move(material));
}

void UIButton::SetAble(bool able) {
  if (able) {
    SetEnabled();
  } else {
    // Keeps the current toast key and the colours, and cancels a pending re-enable.
    SetDisabled(msg_key, false, false);
  }
}

void UIButton::ToGrey() {
  for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>()) {
    if (graphic->IsActive()) Grey(graphic);
  }
}

void UIButton::ToColor() { ToColor(nullptr); }

void UIButton::ToColor(std::shared_ptr<engine::Material> material) {
  for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>()) {
    // Inactive graphics keep the material they have, so one that was greyed and then hidden stays
    // grey.
    if (graphic->IsActive()) graphic->SetMaterial(graphic == targetGraphic() ? material : nullptr);
  }
}

std::string UIButton::ObjectPath(const engine::GameObject* object) {
  std::vector<const std::string*> names;
  for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    names.push_back(&t->gameObject()->name());
  }
  std::string path;
  // The walk up collected the names from the object to the root, so they are joined in reverse. A
  // null object gives an empty path.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!path.empty()) path += '/';
    path += **name;
  }
  return path;
}

void UIButton::EndLongPressPhase() {
  // The flag makes sure that each onLongPressIng(true) is followed by at most one false.
  if (!longpressStart) return;
  longpressStart = false;
  if (onLongPressIng) onLongPressIng(false);
}

void UIButton::OnPointerDown(engine::PointerEventData& data) {
  engine::Button::OnPointerDown(data);
  // A reached long press leaves its phase open. It must close before a new press, because Update
  // begins a phase only while longpressStart is false.
  EndLongPressPhase();
  if (m_disabled) return;
  if (IsInteractable() && EnableLongPress) {
    ListenLongPress = true;
    timer = 0;
  }
}

void UIButton::OnPointerClick(engine::PointerEventData& data) {
  // The release that ends a reached long press is no click.
  if (longpressStart && timer >= TrueLongPressTime) return;
  // A release before the threshold disarms the timer, so Update cannot reach a long press after
  // the click.
  ListenLongPress = false;
  timer = 0;
  ButtonSound::Stop(longPressAudioSource);
  EndLongPressPhase();
  engine::Button::OnPointerClick(data);
  ButtonSound::Play(SoundId);
  // The click sound and the report below do not depend on this test, so a refused press also
  // sounds and is reported.
  if (!m_disabled && IsInteractable()) {
    if (m_onClick) m_onClick(*this);
  } else if (!msg_key.empty()) {
    if (std::shared_ptr<Toast> toast = UIMgr::GetView<Toast>()) toast->Open(msg_key);
  }
  if (!tag_.empty()) Common::AppFace::Instance().Upload("all_button_click", tag_, "", "", "");
}

void UIButton::Start() {
  // The sum is taken once, 0.2 + 1 = 1.2 seconds by default; changing LongPressTime after Start
  // does not move the limit.
  TrueLongPressTime = LongPressTime + longPressTimeStartTime;
  if (EnableLongPress) engine::Log::Info("TrueLongPressTime " + std::to_string(TrueLongPressTime));
}

void UIButton::Update() {
  engine::Button::Update();
  // If the button is disabled during a hold, the timer pauses and keeps its value.
  if (m_disabled || !IsInteractable() || !EnableLongPress || !ListenLongPress) return;
  timer += engine::Time::deltaTime();
  // longpressStart lets the announcement and the sound happen once per phase instead of every
  // frame.
  if (timer > longPressTimeStartTime && !longpressStart) {
    longpressStart = true;
    if (onLongPressIng) onLongPressIng(true);
    longPressAudioSource = ButtonSound::Play(LongPressSoundId);
  }
  if (timer >= TrueLongPressTime) {
    // Disarming makes onLongPress fire once per hold. The timer keeps its value, by which
    // OnPointerClick recognises the release.
    ListenLongPress = false;
    if (onLongPress) onLongPress(*this);
  }
}
