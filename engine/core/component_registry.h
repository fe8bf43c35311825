#pragma once
// Component types by name with their fields, so templates and scenes can attach any component,
// the game's own included. Each module registers its types once at start-up:
//
//   ComponentRegistry::Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"

namespace engine {

/// How one named field of a component type is read from and written to a template.
struct FieldInfo {
  std::string name;
  std::function<Status(Component&, const Json&, TemplateReadContext&)> read;
  std::function<Json(const Component&, TemplateWriteContext&)> write;
};

/// A registered component type: its name, how to attach it, and its fields.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  bool isTransform = false;
  /// Adds a new instance to the object (or, for a transform type, swaps the object's transform).
  std::function<Component*(GameObject&)> attach;
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view field) const;
};

class ComponentRegistry {
 public:
  template <class T>
  class Builder {
   public:
    explicit Builder(ComponentType& type) : type_(type) {}
    /// A field stored in a data member.
    template <class V>
    Builder& Field(std::string name, V T::*member) {
      Add(std::move(name),
          [member](Component& c, const Json& j, TemplateReadContext& ctx) {
            return FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
          },
          [member](const Component& c, TemplateWriteContext& ctx) {
            return FieldCodec<V>::Write(static_cast<const T&>(c).*member, ctx);
          });
      return *this;
    }
    /// A field read and written through accessors.
    template <class V, class Get, class Set>
    Builder& Property(std::string name, Get get, Set set) {
      Add(std::move(name),
          [set](Component& c, const Json& j, TemplateReadContext& ctx) {
            V value{};
            Status s = FieldCodec<V>::Read(j, value, ctx);
            if (s) set(static_cast<T&>(c), value);
            return s;
          },
          [get](const Component& c, TemplateWriteContext& ctx) {
            return FieldCodec<V>::Write(get(static_cast<const T&>(c)), ctx);
          });
      return *this;
    }
    /// Takes over the fields of an already registered base type.
    template <class B>
    Builder& Inherit() {
      static_assert(std::is_base_of_v<B, T>);
      if (const ComponentType* base = ComponentRegistry::FindByType(typeid(B))) {
        for (const FieldInfo& f : base->fields) type_.fields.push_back(f);
      }
      return *this;
    }

   private:
    void Add(std::string name, decltype(FieldInfo::read) read, decltype(FieldInfo::write) write) {
      std::erase_if(type_.fields, [&](const FieldInfo& f) { return f.name == name; });
      type_.fields.push_back({std::move(name), std::move(read), std::move(write)});
    }
    ComponentType& type_;
  };

  /// Registers (or re-registers, replacing the fields) a component type under a name.
  template <class T>
  static Builder<T> Register(std::string name) {
    ComponentType& type = Insert(name, typeid(T));
    if constexpr (std::is_base_of_v<Transform, T>) {
      type.isTransform = true;
      type.attach = [](GameObject& go) -> Component* { return go.UseTransform<T>(); };
    } else {
      type.attach = [](GameObject& go) -> Component* {
        return go.AttachComponent(std::make_unique<T>(), GameObject::UpdateMaskOf<T>(), ComponentRegistry::NameOf(typeid(T)));
      };
    }
    return Builder<T>(type);
  }

  static const ComponentType* Find(std::string_view name);
  static const ComponentType* FindByType(std::type_index type);
  /// The registered name of a type; stable storage, "" when unregistered.
  static std::string_view NameOf(std::type_index type);

 private:
  static ComponentType& Insert(const std::string& name, std::type_index type);
};

/// Registers the engine core's own types (Transform).
void RegisterCoreComponents();

}  // namespace engine
