#pragma once
// Tweens for anything with a colour, an opacity, a fill amount or named material properties, written
// against the accessors those types share, so modules above this one (the UI's graphics, images,
// texts and canvas groups) need no tween code of their own:
//   colour and fade   color() / SetColor(Color)                          graphics, images, texts
//   fade              alpha() / SetAlpha(float)                          canvas groups
//   fill              fillAmount() / SetFillAmount(float)                filled images
//   material          GetFloat/SetFloat(name), GetColor/SetColor(name)   materials held by shared_ptr
// Component targets end their tweens when destroyed; material tweens keep the material alive while
// they run and can be tied to an owner with SetTarget. Sprite renderers and renderer materials have
// their own helpers in render_tweens.h.
#include <concepts>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {

template <class T>
concept Colored = std::derived_from<T, Object> && requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};

template <class T>
concept Faded = std::derived_from<T, Object> && requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};

template <class T>
concept Filled = std::derived_from<T, Object> && requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};

template <class M>
concept NamedProperties = requires(M& m, const std::string& name, float f, Color c) {
  { m.GetFloat(name) } -> std::convertible_to<float>;
  m.SetFloat(name, f);
  { m.GetColor(name) } -> std::convertible_to<Color>;
  m.SetColor(name, c);
};

/// The alpha channel alone, through a colour getter and setter; the other channels stay live.
Tween TweenFade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);

// The raw target pointers below are safe: a tween stops, unstepped, once its target is destroyed.

template <Colored T>
Tween TweenColor(T* target, const Color& to, float duration) {
  if (!target) return {};
  return TweenValue<Color>([target] { return Color(target->color()); }, [target](Color c) { target->SetColor(c); }, to,
                           duration)
      .SetTarget(target);
}

template <Colored T>
  requires(!Faded<T>)
Tween TweenFade(T* target, float alpha, float duration) {
  if (!target) return {};
  return TweenFade([target] { return Color(target->color()); }, [target](Color c) { target->SetColor(c); }, alpha,
                   duration)
      .SetTarget(target);
}

template <Faded T>
Tween TweenFade(T* target, float alpha, float duration) {
  if (!target) return {};
  return TweenValue<float>([target] { return static_cast<float>(target->alpha()); },
                           [target](float a) { target->SetAlpha(a); }, alpha, duration)
      .SetTarget(target);
}

template <Filled T>
Tween TweenFill(T* target, float to, float duration) {
  if (!target) return {};
  return TweenValue<float>([target] { return static_cast<float>(target->fillAmount()); },
                           [target](float f) { target->SetFillAmount(f); }, to, duration)
      .SetTarget(target);
}

template <NamedProperties M>
Tween TweenMaterialFloat(std::shared_ptr<M> material, std::string name, float to, float duration) {
  if (!material) return {};
  return TweenValue<float>([material, name] { return static_cast<float>(material->GetFloat(name)); },
                           [material, name](float v) { material->SetFloat(name, v); }, to, duration);
}

template <NamedProperties M>
Tween TweenMaterialColor(std::shared_ptr<M> material, std::string name, const Color& to, float duration) {
  if (!material) return {};
  return TweenValue<Color>([material, name] { return Color(material->GetColor(name)); },
                           [material, name](Color c) { material->SetColor(name, c); }, to, duration);
}

}  // namespace engine
