#pragma once
// Reads the combined layout sizes of an object from all the layout elements on it.
#include <functional>

#include "engine/ui/layout_interfaces.h"

namespace engine {

class Component;
class RectTransform;

class LayoutUtility {
 public:
  /// axis 0: width, 1: height.
  static float GetMinSize(const RectTransform& rect, int axis);
  /// At least the minimum size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
  /// The winning value of one property: highest priority first, then the largest; `fallback` when
  /// no enabled element has an opinion.
  static float GetLayoutProperty(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& property,
                                 float fallback);
  /// Whether a component has a say in layout: not being destroyed, and enabled if it is a behaviour.
  static bool TakesPart(const Component& c);
  /// Whether an object takes part in its parent's layout.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
