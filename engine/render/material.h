#pragma once
// A shader name with named float and colour properties and an optional main texture. Renderers
// hand out their own copy (Renderer::material()), so one bottle's fill never shows on another.
//
// Shaders (names as templates and material files write them):
//   "Sprites/Default"     texture x vertex colour x "_Color"
//   "Sprites/Grey"        the same drawn as luminance (greyed-out UI and sprites)
//   "Sprites/Liquid"      the bottle's layered water; see liquid_drawing.h for its properties
//   "Particles/Additive"  texture x colour, added onto what is below
//   "UI/RoundRect"        "Sprites/Default" with the corners of the "_uvScope" part cut round by
//                         "_RADIUSBUCE"; see round_rect.h
// An unknown shader draws as "Sprites/Default".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/result.h"
#include "engine/core/color.h"
#include "engine/core/json.h"

namespace engine {

class Texture;

namespace shaders {
inline constexpr std::string_view kSprite = "Sprites/Default";
inline constexpr std::string_view kGrey = "Sprites/Grey";
inline constexpr std::string_view kLiquid = "Sprites/Liquid";
inline constexpr std::string_view kAdditive = "Particles/Additive";
inline constexpr std::string_view kRoundRect = "UI/RoundRect";
}  // namespace shaders

class Material {
 public:
  /// A material with the shader's declared properties at their defaults.
  explicit Material(std::string_view shader = shaders::kSprite);
  static std::shared_ptr<Material> Create(std::string_view shader = shaders::kSprite);
  /// An independent copy.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  /// The shared grey material for greyed-out graphics.
  static const std::shared_ptr<Material>& Grey();

  const std::string& shader() const { return shader_; }
  /// Switches shader; properties already set stay, new declared ones get their defaults.
  void SetShader(std::string_view shader);
  bool IsGrey() const { return shader_ == shaders::kGrey; }
  bool IsAdditive() const { return shader_ == shaders::kAdditive; }

  void SetFloat(std::string_view name, float value);
  /// 0 when the material has no such float.
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  /// Transparent black when the material has no such colour.
  Color GetColor(std::string_view name) const;
  /// True for the shader's declared properties and for any set since.
  bool HasProperty(std::string_view name) const;
  /// The tint every shader multiplies with ("_Color").
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }

  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

  /// Reads {"shader": name, "floats": {name: n}, "colors": {name: [r,g,b,a] or "#rrggbb"},
  /// "texture": "Art/path"}; every key is optional.
  static Result<std::shared_ptr<Material>> FromJson(const Json& json);
  /// "Materials/Liquid" -> assets/Materials/Liquid.json, shared and cached for the run.
  static std::shared_ptr<Material> Load(std::string_view path);

 private:
  void AddDefaults();

  std::string shader_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::shared_ptr<Texture> mainTexture_;
};

}  // namespace engine
