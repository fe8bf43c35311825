#pragma once
// The button of every screen. On top of the toolkit's button it plays a click sound, turns a press
// on a disabled button into a toast with the reason, can stay disabled for a cooldown, tints itself
// grey, detects a long press (a 0.2 s start threshold, then LongPressTime more) with a sound while
// held, and reports each click to analytics under a tag taken from its place in the hierarchy.
// Setters return the button so a view wires it in one chain.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "framework/widgets/button_sound.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

/// The button of every screen (see the file's head).
class UIButton : public engine::Button {
 public:
  /// Told the button that was clicked or long-pressed.
  using VoidDelegate = std::function<void(UIButton& button)>;
  using LongPressDelegate = std::function<void(UIButton& button)>;
  /// Told true when the long-press phase begins and false when it ends.
  using LongPressIngDelegate = std::function<void(bool ing)>;

  /// Seconds held before the long-press phase begins.
  static constexpr float longPressTimeStartTime = 0.2f;

  /// Audio row of the click sound (0 stands for row 1; negative plays nothing).
  int SoundId = 0;
  /// A free integer for callers (the dropdown keeps an option index in it).
  int Key = 0;
  /// Seconds after which a button disabled with automatic re-enable becomes enabled.
  float CDTime = 0;
  /// Message key of the toast shown when the disabled button is pressed.
  std::string msg_key;
  /// Long presses are watched only when set.
  bool EnableLongPress = false;
  /// Seconds held after the start threshold until the long press is reached.
  float LongPressTime = 1;
  /// Audio row played when the long-press phase begins.
  int LongPressSoundId = 0;

  const VoidDelegate& onClick() const { return m_onClick; }
  /// Takes the analytics tag from the button's place now, then stores the callback.
  void SetOnClick(VoidDelegate callback);

  /// Chained setters of the callbacks and fields above.
  UIButton& OnClick(VoidDelegate callback);
  UIButton& OnLongPress(LongPressDelegate callback);
  UIButton& OnLongPressIng(LongPressIngDelegate callback);
  UIButton& SetCDTime(float seconds);
  UIButton& SetSoundId(int id);
  UIButton& SetKey(int key);

  /// Disables the button with the toast key; with autoEnable and a cooldown it re-enables by itself.
  void SetDisabled(const std::string& key, bool autoEnable, bool grey);
  using engine::Button::SetEnabled;
  /// Enables the button again in its own colours, or with `material` on its target graphic.
  void SetEnabled();
  void SetEnabled(std::shared_ptr<engine::Material> material);
  /// Enables, or disables with the button's own toast key and no grey.
  void SetAble(bool able);
  /// Not disabled.
  bool GetEnabled() const { return !m_disabled; }
  /// Every active graphic of the button and below it drawn grey.
  void ToGrey();
  /// Every graphic back to its default material.
  void ToColor();
  /// The target graphic with `material`, every other graphic with the default one.
  void ToColor(std::shared_ptr<engine::Material> material);

  /// The names of an object and all its ancestors, topmost first, joined by "/".
  static std::string ObjectPath(const engine::GameObject* object);
  /// The analytics tag; empty sends no click report.
  const std::string& tag() const { return tag_; }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void Start() override;
  void Update() override;

 private:
  void EndLongPressPhase();

  VoidDelegate m_onClick;
  bool m_disabled = false;
  std::string tag_;
  bool ListenLongPress = false;
  bool longpressStart = false;
  LongPressDelegate onLongPress;
  LongPressIngDelegate onLongPressIng;
  float TrueLongPressTime = 1.2f;
  float timer = 0;
  ButtonSound::Source longPressAudioSource;
};
