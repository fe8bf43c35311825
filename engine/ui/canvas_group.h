#pragma once
// Settings for a whole subtree: an alpha that multiplies every graphic below, whether selectables
// below are interactable and whether graphics below take raycasts. Nested groups combine unless
// one ignores its parents.
#include "engine/core/component.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  bool IsRaycastLocationValid(glm::vec2, const Camera*) const override { return blocksRaycasts_; }

  /// The product of the alphas of the enabled groups on and above `t`.
  static float AlphaOf(const Transform* t);
  /// False when an enabled group on or above `t` is not interactable.
  static bool AllowsInteraction(const Transform* t);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
