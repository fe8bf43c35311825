/*
 * Keeps the list of probes, one per registered type, and asks them in turn for access to an
 * object's colour.
 */
#include "engine/tween/color_targets.h"

namespace engine {

// Created on first use, so registration does not depend on the order in which files are
// initialised.
std::vector<std::pair<std::type_index, ColorTargets::Probe>>& ColorTargets::Probes() {
  static std::vector<std::pair<std::type_index, Probe>> probes;
  return probes;
}

// The first registration of a type wins; repeats are ignored.
void ColorTargets::Add(std::type_index type, Probe probe) {
  for (const auto& entry : Probes()) {
    if (entry.first == type) return;
  }
  Probes().emplace_back(type, std::move(probe));
}

// Component order decides before registration order. The access points straight at the component,
// so it must not outlive it.
std::optional<ColorAccess> ColorTargets::Find(const GameObject& object) {
  for (const auto& component : object.components()) {
    if (component->IsDestroying()) continue;
    for (const auto& entry : Probes()) {
      if (std::optional<ColorAccess> access = entry.second(component.get())) return access;
    }
  }
  return std::nullopt;
}

}  // namespace engine
