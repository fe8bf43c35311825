#pragma once
// The identity of a view class: its short name (the registry's key), its C++ type (so two classes
// of one short name are told apart) and how to make one. One record per class lives for the run,
// so its address serves as the class identity.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

class IView;

struct ViewClass {
  std::string name;
  std::type_index type;
  std::shared_ptr<IView> (*make)();
};

/// The class name without its namespaces: "Common::Toast" gives "Toast".
std::string ShortTypeName(const std::type_info& type);

/// The record of view class T, which has a parameterless constructor.
template <class T>
const ViewClass& ViewClassOf() {
  static const ViewClass record{ShortTypeName(typeid(T)), std::type_index(typeid(T)),
                                []() -> std::shared_ptr<IView> { return std::make_shared<T>(); }};
  return record;
}
