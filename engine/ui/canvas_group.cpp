#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

/// Visits the enabled groups from `t` upwards until one ignores its parents; stops when `visit` says so.
template <class Visit>
void WalkGroups(const Transform* t, Visit&& visit) {
  for (; t; t = t->parent()) {
    for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g) || g->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

float CanvasGroup::AlphaOf(const Transform* t) {
  float alpha = 1;
  WalkGroups(t, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
  bool allowed = true;
  WalkGroups(t, [&](const CanvasGroup& g) {
    allowed = g.interactable();
    return allowed;
  });
  return allowed;
}

}  // namespace engine
