/*
 * Builds game object trees from JSON templates, prefabs and scenes, and writes live objects back
 * to JSON so that copying one runs through the same build. A build has two passes: the first
 * creates the objects and attaches components, queuing each component's JSON, and the second reads
 * the fields once the whole tree exists, so a reference may name an object that comes later. Awake
 * is held back around both passes, and an error in either one discards the top-level objects made
 * so far. The queued entries point into JSON trees, which must therefore stay alive and unmoved
 * until the second pass ends.
 */
#include "engine/core/template.h"
#include "engine/base/json.h"

#include <map>

#include "engine/base/log.h"
#include "engine/core/asset_paths.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"

namespace engine {
namespace {

/// How paths in {"ref": ...} are resolved for one template instance.
struct Scope {
  // A template or prefab has exactly one root here; a scene's list grows as its objects are built.
  std::vector<GameObject*> roots;
  bool scene = false;  // scene paths start with a root's name; template paths start below the root

  // In a scene, "Canvas/Panel/Title" picks a root named "Canvas" and looks up "Panel/Title" below
  // it. Root names may repeat: if the path is not found below one match, the next root of that
  // name is tried, while a path without a slash yields the first match.
  GameObject* Find(std::string_view path) const {
    if (!scene) {
      if (roots.empty()) return nullptr;
      if (path.empty() || path == ".") return roots[0];
      Transform* t = roots[0]->transform()->Find(path);
      return t ? t->gameObject() : nullptr;
    }
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
      if (root->name() != first) continue;
      if (slash == std::string_view::npos) return root;
      Transform* t = root->transform()->Find(path.substr(slash + 1));
      if (t) return t->gameObject();
    }
    return nullptr;
  }
};

// One attached component whose fields are still to be read. The JSON is a borrowed pointer into
// the tree being built, while the scope is shared because it must outlast the BuildObject call
// that made it.
struct PendingFields {
  Component* component;
  const ComponentType* type;
  const Json* json;
  std::shared_ptr<Scope> scope;
  std::string where;
};

// Holds the state of a single instantiation. The counters and lists pile up over all BuildObject
// calls, so each build needs a fresh Builder, and ApplyFields must come after the last of them.
class Builder {
 public:
  Builder(std::string source, TemplateReadContext live) : source_(std::move(source)), live_(std::move(live)) {}

  /// `top` marks the objects the caller asked for; only those are removed again on failure.
  Result<GameObject*> BuildObject(const Json& node, Transform* parent, std::shared_ptr<Scope> scope,
                                  const std::string& where, int depth, bool top) {
    // Each child level and each prefab step adds one, so a prefab that contains itself ends in an
    // error here instead of exhausting the stack.
    if (depth > 64) return Fail(where, "templates nest too deeply (a prefab that contains itself?)");
    if (!node.is_object()) return Fail(where, "an object must be a JSON object");
    static const char* kKeys[] = {"name", "active", "layer", "tag", "transform", "components", "children", "prefab"};
    for (const auto& [key, value] : node.items()) {
      // Unknown keys are refused so that a misspelt one gives an error instead of being silently
      // ignored.
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
        return Fail(where, "unknown key \"" + key + "\"");
      }
    }
    if (node.contains("prefab")) return BuildPrefab(node, parent, scope, where, depth, top);

    if (node.contains("name") && !node["name"].is_string()) return Fail(where, "\"name\" must be a text");
    const std::string name = node.value("name", std::string("GameObject"));
    const std::string here = where.empty() ? name : where + "/" + name;
    // Depth alone does not bound the size: with ten children per object, five levels make 11111
    // objects and a sixth would add 100000. The count covers the entire build, prefabs included,
    // and is tested before the object is created.
    if (++made_ > kMaxObjectsPerBuild) {
      return Fail(here, "one instantiation would make more than " + std::to_string(kMaxObjectsPerBuild) +
                            " objects (prefabs that fan out?)");
    }
    GameObject* go = World::Current().CreateObject(name, parent);
    // No scope means that a template, prefab or copy starts here, so this object becomes the root
    // its paths resolve from. Children receive the same scope.
    if (!scope) {
      scope = std::make_shared<Scope>();
      scope->roots.push_back(go);
    }
    // Recorded before the first step that can fail below, so that an error in this object's own
    // keys still gets it removed.
    if (top) created_.push_back(go);
    // The error text already names the source and the place, so it is passed on as it is; another
    // Fail would add the prefix twice.
    if (Status s = ApplyObjectKeys(node, go, here); !s) return Error{s.ErrorText()};
    if (node.contains("transform")) {
      if (Status s = AddComponent(node["transform"], go, scope, here, true); !s) return Error{s.ErrorText()};
    }
    if (node.contains("components")) {
      if (!node["components"].is_array()) return Fail(here, "\"components\" must be a list");
      for (const Json& entry : node["components"]) {
        if (Status s = AddComponent(entry, go, scope, here, false); !s) return Error{s.ErrorText()};
      }
    }
    if (node.contains("children")) {
      if (!node["children"].is_array()) return Fail(here, "\"children\" must be a list");
      for (const Json& child : node["children"]) {
        // The transform is fetched only now, after the "transform" key has been handled, so
        // children go under the one the object ended up with.
        Result<GameObject*> built = BuildObject(child, go->transform(), scope, here, depth + 1, false);
        if (!built) return built;
      }
    }
    return go;
  }

  // Second pass: reads the queued fields in the order the components were attached and stops at
  // the first error. Each component gets its own copy of the context, because components from
  // different prefabs resolve paths in different scopes.
  Status ApplyFields() {
    for (const PendingFields& p : pending_) {
      TemplateReadContext ctx = live_;
      std::shared_ptr<Scope> scope = p.scope;
      ctx.findObject = [scope](std::string_view path) { return scope->Find(path); };
      for (const auto& [key, value] : p.json->items()) {
        if (key == "type") continue;
        const FieldInfo* field = p.type->FindField(key);
        if (!field) return Fail(p.where, "unknown field \"" + key + "\" of " + p.type->name);
        Status s = field->read(*p.component, value, ctx);
        if (!s) return Fail(p.where, p.type->name + "." + key + ": " + s.ErrorText());
      }
    }
    return {};
  }

  const std::vector<GameObject*>& created() const { return created_; }

  // With source "menu" and place "Canvas/Panel" the message starts "menu at Canvas/Panel: ";
  // without a place it is just "menu: ".
  Error Fail(const std::string& where, const std::string& what) const {
    return Error{source_ + (where.empty() ? "" : " at " + where) + ": " + what};
  }

 private:
  Status ApplyObjectKeys(const Json& node, GameObject* go, const std::string& here) {
    if (node.contains("name") && !node["name"].is_string()) return Fail(here, "\"name\" must be a text");
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) return Fail(here, "\"active\" must be true or false");
      go->SetActive(node["active"].get<bool>());
    }
    if (node.contains("layer")) {
      int layer = 0;
      if (Status s = ReadNumber(node["layer"], layer); !s) return Fail(here, "\"layer\": " + s.ErrorText());
      go->SetLayer(layer);
    }
    if (node.contains("tag")) {
      if (!node["tag"].is_string()) return Fail(here, "\"tag\" must be a text");
      go->SetTag(node["tag"].get<std::string>());
    }
    return {};
  }

  // Attaches the component but leaves its fields to ApplyFields. A transform type is accepted only
  // under "transform" and other types only in "components"; a "transform" without a type means the
  // plain Transform.
  Status AddComponent(const Json& entry, GameObject* go, const std::shared_ptr<Scope>& scope,
                      const std::string& here, bool asTransform) {
    if (!entry.is_object()) return Fail(here, "a component must be a JSON object");
    if (entry.contains("type") && !entry["type"].is_string()) return Fail(here, "a component's \"type\" must be a text");
    const std::string typeName = entry.value("type", std::string(asTransform ? "Transform" : ""));
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) return Fail(here, "unknown component type \"" + typeName + "\"");
    if (type->isTransform != asTransform) {
      return Fail(here, typeName + (asTransform ? " is not a transform" : " belongs under \"transform\""));
    }
    Component* component = type->attach(*go);
    pending_.push_back({component, type, &entry, scope, here});
    return {};
  }

  // Lays the instance's keys over a copy of the prefab's root and builds the result like an
  // ordinary node. If that root is itself a prefab instance, the merged keys are passed inward, so
  // the outermost value wins.
  Result<GameObject*> BuildPrefab(const Json& node, Transform* parent, const std::shared_ptr<Scope>& scope,
                                  const std::string& where, int depth, bool top) {
    if (!node["prefab"].is_string()) return Fail(where, "\"prefab\" must be a path");
    if (node.contains("components") || node.contains("children")) {
      return Fail(where, "a prefab instance takes only name, active, layer, tag and transform");
    }
    if (node.contains("transform") && !node["transform"].is_object()) {
      return Fail(where, "\"transform\" must be a JSON object");
    }
    Result<std::shared_ptr<const Template>> prefab = Template::Load(node["prefab"].get<std::string>());
    if (!prefab) return Fail(where, prefab.ErrorText());
    // The prefab's own references resolve inside the prefab.
    Json merged = (*prefab)->root();
    if (!merged.is_object()) return Fail(where, "prefab is not an object");
    // The copy is what changes here; the loaded template is shared through the cache and must stay
    // as it was read.
    for (const char* key : {"name", "active", "layer", "tag"}) {
      if (node.contains(key)) merged[key] = node[key];
    }
    if (node.contains("transform")) {
      Json transform = merged.value("transform", Json::object());
      if (!transform.is_object()) return Fail(where, "the prefab's \"transform\" is not a JSON object");
      // Merged key by key, one level deep: a prefab with position and scale, placed with only a
      // position, keeps its own scale.
      for (const auto& [key, value] : node["transform"].items()) transform[key] = value;
      merged["transform"] = transform;
    }
    // Queued fields point into this merged tree, so it must live until ApplyFields. Holding it by
    // pointer keeps its address fixed when nested prefabs make the list grow.
    keepAlive_.push_back(std::make_shared<Json>(std::move(merged)));
    Result<GameObject*> built = BuildObject(*keepAlive_.back(), parent, nullptr, where, depth + 1, top);
    if (built && scope && scope->scene && !parent) {
      // A root prefab instance in a scene is itself a root that scene paths may name.
      scope->roots.push_back(*built);
    }
    return built;
  }

  // The largest scene the game ships has a few hundred objects.
  static constexpr size_t kMaxObjectsPerBuild = 20000;

  std::string source_;
  TemplateReadContext live_;
  size_t made_ = 0;
  std::vector<GameObject*> created_;
  std::vector<PendingFields> pending_;
  std::vector<std::shared_ptr<Json>> keepAlive_;
};

/// Runs a build with Awake held back; on failure removes everything it made.
template <class Fn>
auto RunBuild(Builder& builder, Fn&& build) -> decltype(build()) {
  World& world = World::Current();
  world.BeginDeferredAwake();
  auto result = build();
  if (result) {
    if (Status s = builder.ApplyFields(); !s) result = Error{s.ErrorText()};
  }
  if (!result) {
    // Discarding happens before EndDeferredAwake, while Awake is still held back for the
    // half-built objects.
    for (GameObject* go : builder.created()) world.DiscardUnawakened(go);
  }
  world.EndDeferredAwake();
  return result;
}

// Writes the same keys that BuildObject reads. Active, layer and tag are left out when they equal
// a new object's defaults; components of unregistered types and anything already being destroyed
// are skipped, so a copy lacks them.
Json WriteObject(const GameObject* go, TemplateWriteContext& ctx) {
  Json node = Json::object();
  node["name"] = go->name();
  if (!go->activeSelf()) node["active"] = false;
  if (go->layer() != 0) node["layer"] = go->layer();
  if (go->tag() != "Untagged") node["tag"] = go->tag();
  Json components = Json::array();
  for (const auto& c : go->components()) {
    if (c->IsDestroying()) continue;
    const Component& component = *c;
    // Applied to a reference, typeid gives the component's actual class; on the pointer it would
    // give just Component.
    const ComponentType* type = ComponentRegistry::FindByType(typeid(component));
    if (!type) continue;
    Json entry = Json::object();
    entry["type"] = type->name;
    for (const FieldInfo& field : type->fields) entry[field.name] = field.write(*c, ctx);
    if (type->isTransform) {
      node["transform"] = entry;
    } else {
      components.push_back(entry);
    }
  }
  node["components"] = components;
  Json children = Json::array();
  for (const Transform* child : go->transform()->children()) {
    if (!child->gameObject()->IsDestroying()) children.push_back(WriteObject(child->gameObject(), ctx));
  }
  node["children"] = children;
  return node;
}

}  // namespace

Result<std::shared_ptr<const Template>> Template::Parse(std::string_view text, std::string source) {
  Result<Json> root = ParseJson(text);
  if (!root.Ok()) return Error{source + ": not valid JSON: " + root.ErrorText()};
  return std::make_shared<const Template>(std::move(root).Value(), std::move(source));
}

// Templates are cached under the path as requested, so later changes on disk are not picked up and
// two spellings of one path are loaded separately. Failures are not cached, and the next call
// tries again.
Result<std::shared_ptr<const Template>> Template::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::optional<std::string> file = AssetPaths::Resolve(path, {".json"});
  if (!file) return Error{"template not found: " + std::string(path)};
  std::optional<std::string> text = AssetPaths::ReadFile(*file);
  if (!text) return Error{"template unreadable: " + *file};
  Result<std::shared_ptr<const Template>> parsed = Parse(*text, std::string(path));
  if (parsed) cache.emplace(std::string(path), *parsed);
  return parsed;
}

Result<GameObject*> Instantiate(const Template& templ, Transform* parent) {
  Builder builder(templ.source(), {});
  return RunBuild(builder, [&] { return builder.BuildObject(templ.root(), parent, nullptr, "", 0, true); });
}

Result<GameObject*> Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return Error{"nothing to copy"};
  TemplateWriteContext write;
  const Transform* root = original->transform();
  // Climbs from the object towards the copied root: for an icon in a panel below the root the path
  // grows from "Icon" to "Panel/Icon". The root itself gives an empty path, which Scope::Find maps
  // back to the root; an object outside the copied tree has no path.
  write.pathOf = [root](const GameObject* go) -> std::optional<std::string> {
    std::string path;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
      if (t == root) return path;
      path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return std::nullopt;
  };
  const Json node = WriteObject(original, write);
  TemplateReadContext live;
  // Taken over only after WriteObject has passed the context to every field writer.
  live.liveAssets = std::move(write.liveAssets);
  live.liveObjects = std::move(write.liveObjects);
  Builder builder("copy of " + original->name(), std::move(live));
  return RunBuild(builder, [&] { return builder.BuildObject(node, parent, nullptr, "", 0, true); });
}

Result<std::vector<GameObject*>> InstantiateScene(const Template& scene) {
  const Json& root = scene.root();
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
    return Error{scene.source() + ": a scene needs an \"objects\" list"};
  }
  Builder builder(scene.source(), {});
  // All objects of the scene share this scope and fields are read after the last one is built, so
  // the first root may refer to the last. One bad object fails the whole scene.
  auto scope = std::make_shared<Scope>();
  scope->scene = true;
  return RunBuild(builder, [&]() -> Result<std::vector<GameObject*>> {
    std::vector<GameObject*> roots;
    for (const Json& node : root["objects"]) {
      Result<GameObject*> built = builder.BuildObject(node, nullptr, scope, "", 0, true);
      if (!built) return Error{built.ErrorText()};
      // BuildPrefab has already added roots that come from prefabs; plain objects are added here.
      if (std::find(scope->roots.begin(), scope->roots.end(), *built) == scope->roots.end()) {
        scope->roots.push_back(*built);
      }
      roots.push_back(*built);
    }
    return roots;
  });
}

}  // namespace engine
