/*
 * Keeps a material as a shader name plus two name-value lists, one of floats and one of colours,
 * built from code or from a JSON file. Construction and SetShader both fill in the shader's
 * declared defaults, while the setters overwrite or add entries, so a value once set outlives a
 * change of shader. Load resolves a path, parses the text and passes it to FromJson, which stops
 * at the first problem with an error; Load turns that into a warning and a null pointer. Materials
 * that load well are cached and shared by path.
 */
#include "engine/render/material.h"
#include "engine/base/json.h"

#include <algorithm>
#include <map>

#include "engine/base/log.h"
#include "engine/core/asset_paths.h"
#include "engine/core/field_codec.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

struct ShaderDeclaration {
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::pair<std::string, Color>> colors;
};

// Gives the properties a shader starts with. The tables are static, so the returned reference
// stays valid; a name without a table of its own, the grey and additive shaders included, gets
// just a white "_Color".
const ShaderDeclaration& Declared(std::string_view shader) {
  static const ShaderDeclaration kTinted{{}, {{"_Color", Color::White()}}};
  static const ShaderDeclaration kLiquid{
      {{"_Fill0", 0.f}, {"_Fill1", 0.25f}, {"_Fill2", 0.5f}, {"_Fill3", 0.75f}, {"_Fill4", 1.f},
       {"_FillAmount", 0.f}, {"_Sarm", 1.f}},
      {{"_Color", Color::White()}, {"_Color1", Color::White()}, {"_Color2", Color::White()},
       {"_Color3", Color::White()}, {"_Color4", Color::White()}}};
  static const ShaderDeclaration kRoundRect{{{"_RADIUSBUCE", 0.12f}},
                                            {{"_Color", Color::White()}, {"_uvScope", Color(0, 0, 1, 1)}}};
  if (shader == shaders::kLiquid) return kLiquid;
  return shader == shaders::kRoundRect ? kRoundRect : kTinted;
}

template <class V>
auto Find(std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
template <class V>
auto Find(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

// Overwrites the entry in place or appends a new one, so a name occurs at most once per list and
// the first match from Find is the only one.
template <class V>
void Put(std::vector<std::pair<std::string, V>>& list, std::string_view name, const V& value) {
  auto it = Find(list, name);
  if (it != list.end()) {
    it->second = value;
  } else {
    list.emplace_back(std::string(name), value);
  }
}

}  // namespace

Material::Material(std::string_view shader) : shader_(shader) { AddDefaults(); }

std::shared_ptr<Material> Material::Create(std::string_view shader) { return std::make_shared<Material>(shader); }

const std::shared_ptr<Material>& Material::Grey() {
  static const std::shared_ptr<Material> grey = Create(shaders::kGrey);
  return grey;
}

// Adds the declared properties that are absent and leaves the rest alone. With "_Fill1" already at
// 0.4, switching to the liquid shader keeps 0.4, while an unset "_Fill2" arrives as 0.5.
void Material::AddDefaults() {
  const ShaderDeclaration& d = Declared(shader_);
  for (const auto& [name, value] : d.floats) {
    if (Find(floats_, name) == floats_.end()) floats_.emplace_back(name, value);
  }
  for (const auto& [name, value] : d.colors) {
    if (Find(colors_, name) == colors_.end()) colors_.emplace_back(name, value);
  }
}

void Material::SetShader(std::string_view shader) {
  // Has to be set before AddDefaults, which looks up the declaration by shader_.
  shader_ = shader;
  AddDefaults();
}

void Material::SetFloat(std::string_view name, float value) { Put(floats_, name, value); }

float Material::GetFloat(std::string_view name) const {
  auto it = Find(floats_, name);
  return it == floats_.end() ? 0.f : it->second;
}

void Material::SetColor(std::string_view name, const Color& value) { Put(colors_, name, value); }

Color Material::GetColor(std::string_view name) const {
  auto it = Find(colors_, name);
  return it == colors_.end() ? Color::Clear() : it->second;
}

// Floats and colours are separate lists, so one name may sit in both. This also tells a missing
// float from one set to 0, which GetFloat cannot.
bool Material::HasProperty(std::string_view name) const {
  return Find(floats_, name) != floats_.end() || Find(colors_, name) != colors_.end();
}

Result<std::shared_ptr<Material>> Material::FromJson(const Json& json) {
  if (!json.is_object()) return Error{"a material is a JSON object"};
  std::string shader(shaders::kSprite);
  if (json.contains("shader")) {
    if (!json["shader"].is_string()) return Error{"\"shader\" must be a text"};
    shader = json["shader"].get<std::string>();
  }
  // Created before the properties are read so that the file's values land on top of the defaults:
  // a liquid material that gives only "_FillAmount" as 0.5 still has "_Sarm" at 1.
  auto material = Create(shader);
  if (json.contains("floats")) {
    const Json& floats = json["floats"];
    if (!floats.is_object()) return Error{"\"floats\" must be an object"};
    for (const auto& [name, value] : floats.items()) {
      if (!value.is_number()) return Error{"float \"" + name + "\" must be a number"};
      material->SetFloat(name, value.get<float>());
    }
  }
  if (json.contains("colors")) {
    const Json& colors = json["colors"];
    if (!colors.is_object()) return Error{"\"colors\" must be an object"};
    TemplateReadContext ctx;
    for (const auto& [name, value] : colors.items()) {
      Color c;
      if (Status s = FieldCodec<Color>::Read(value, c, ctx); !s) return Error{"colour \"" + name + "\": " + s.ErrorText()};
      material->SetColor(name, c);
    }
  }
  if (json.contains("texture")) {
    if (!json["texture"].is_string()) return Error{"\"texture\" must be a path"};
    const std::string path = json["texture"].get<std::string>();
    std::shared_ptr<Texture> texture = LoadTextureAsset(path);
    if (!texture) return Error{"no texture \"" + path + "\""};
    material->SetMainTexture(std::move(texture));
  }
  return material;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::optional<std::string> file = AssetPaths::Resolve(path, {".json"});
  std::optional<std::string> text = file ? AssetPaths::ReadFile(*file) : std::nullopt;
  if (!text) {
    Log::Warning("no material \"" + std::string(path) + "\"");
    return nullptr;
  }
  Result<Json> json = ParseJson(*text);
  if (!json.Ok()) {
    Log::Warning("material \"" + std::string(path) + "\" is not JSON: " + json.ErrorText());
    return nullptr;
  }
  auto material = FromJson(json.Value());
  if (!material) {
    Log::Warning("material \"" + std::string(path) + "\": " + material.ErrorText());
    return nullptr;
  }
  // Reached only on success, so a path that failed is tried, and warned about, again on the next
  // call. The key is the path as given, and everyone who loads it holds the same object: a change
  // made through one pointer shows for all.
  cache.emplace(std::string(path), *material);
  return *material;
}

}  // namespace engine
