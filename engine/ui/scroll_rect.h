#pragma once
// Moves its content under a viewport with the pointer. Past the content's edges it stretches
// (elastic: pulled back by a spring once released), stops (clamped) or keeps going (unrestricted);
// released with speed it glides on and slows (inertia).
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_math.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the spring takes to pull the content back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of velocity left after one second.
  float decelerationRate = 0.135f;
  UIEvent<glm::vec2> onValueChanged;

  RectTransform* content() const;
  void SetContent(RectTransform* content) { content_ = content; }
  /// The visible area; the scroll rect's own rect when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  /// 0 at the left / bottom end of the content, 1 at the right / top end.
  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(glm::vec2 position);
  void StopMovement() { velocity_ = {0, 0}; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    glm::vec2 min{0}, max{0};
    glm::vec2 size() const { return max - min; }
  };
  void UpdateBounds();
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  bool LocalCursor(const PointerEventData& data, glm::vec2 screenPoint, glm::vec2& out) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  glm::vec2 velocity_{0};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0};
  glm::vec2 contentStart_{0};
  glm::vec2 prevPosition_{0};
  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
};

}  // namespace engine
