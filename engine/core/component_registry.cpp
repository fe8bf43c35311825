/*
 * Keeps the table of component types that templates look up by name and the engine looks up by C++
 * type. Registration goes through Insert, which returns the entry for the builder to fill with an
 * attach function and fields. Lookups scan the table in registration order and return pointers
 * into it.
 */
#include "engine/core/component_registry.h"

#include <deque>

namespace engine {
namespace {

// A deque keeps the addresses of registered types stable as more are added.
std::deque<ComponentType>& Types() {
  static std::deque<ComponentType> types;
  return types;
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

ComponentType& ComponentRegistry::Insert(const std::string& name, std::type_index type) {
  for (ComponentType& existing : Types()) {
    if (existing.name == name) {
      existing.type = type;
      // The old accessors cast to the previously registered type, so they must go. Reusing the
      // entry keeps pointers from earlier lookups valid.
      existing.fields.clear();
      return existing;
    }
  }
  ComponentType& added = Types().emplace_back();
  added.name = name;
  added.type = type;
  return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  for (const ComponentType& t : Types()) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
  for (const ComponentType& t : Types()) {
    // If a type is registered under two names, the first one registered is found.
    if (t.type == type) return &t;
  }
  return nullptr;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
  const ComponentType* t = FindByType(type);
  // The view points into the registry's own string, which Insert doesn't change when it reuses an
  // entry.
  return t ? std::string_view(t->name) : std::string_view();
}

std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>>& AssetLoaders::Table() {
  static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> table;
  return table;
}

// Each Engine constructor calls this; a repeat call clears and refills the same entry. Properties
// go through the setters, so loaded values take the same path as values set in code.
void RegisterCoreComponents() {
  ComponentRegistry::Register<Transform>("Transform")
      .Property<glm::vec3>(
          "localPosition", [](const Transform& t) { return t.localPosition(); },
          [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); })
      .Property<glm::vec3>(
          "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
          [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); })
      .Property<glm::vec3>(
          "localScale", [](const Transform& t) { return t.localScale(); },
          [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

}  // namespace engine
