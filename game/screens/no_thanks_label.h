#pragma once
// The grey "no thanks" link of the reward screens and its underline, which takes the text's width.
namespace engine {
class RectTransform;
class Text;
}  // namespace engine

/// Underline height in canvas units.
inline constexpr float kNoThanksLineHeight = 5;

/// Writes the grey link text into `label` and sizes `underline` to its width.
void SetNoThanksLabel(engine::Text* label, engine::RectTransform* underline);
