#pragma once
// Templates: object trees written as JSON (the format is described in docs/templates.md). Scenes,
// view templates and prefabs are all templates; Instantiate builds one into the running world.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"
#include "engine/core/json.h"

namespace engine {

class GameObject;
class Transform;

class Template {
 public:
  Template(Json root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}

  /// Parses template text; `source` names it in error messages.
  static Result<std::shared_ptr<const Template>> Parse(std::string_view text, std::string source);
  /// Loads "Prefabs/Bottle" from the asset roots (".json" added), cached for the run.
  static Result<std::shared_ptr<const Template>> Load(std::string_view path);

  const Json& root() const { return root_; }
  const std::string& source() const { return source_; }

 private:
  Json root_;
  std::string source_;
};

/// Builds a template under `parent` (or at the scene root). Every field is set before any Awake.
/// On any error nothing is created and the error names the template and the place.
Result<GameObject*> Instantiate(const Template& templ, Transform* parent = nullptr);
/// Copies a live object with its children; components whose type was never registered are left out.
Result<GameObject*> Instantiate(const GameObject* original, Transform* parent = nullptr);
/// Builds a scene's root objects ({"objects": [...]}) into the active scene.
Result<std::vector<GameObject*>> InstantiateScene(const Template& scene);

}  // namespace engine
