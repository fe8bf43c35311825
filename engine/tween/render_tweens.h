#pragma once
// Tweens of the render module's components: a sprite renderer's tint and a renderer's own material
// (Renderer::material()), such as the bottle liquid's "_FillAmount" and "_Color1".."_Color4". Each
// ends with its renderer and is found by KillTweens(renderer).
#include <string>

#include "engine/core/color.h"
#include "engine/tween/tween.h"

namespace engine {

class Renderer;
class SpriteRenderer;

Tween TweenColor(SpriteRenderer* renderer, const Color& to, float duration);
Tween TweenFade(SpriteRenderer* renderer, float alpha, float duration);
Tween TweenMaterialFloat(Renderer* renderer, std::string property, float to, float duration);
Tween TweenMaterialColor(Renderer* renderer, std::string property, const Color& to, float duration);

}  // namespace engine
