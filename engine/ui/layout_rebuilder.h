#pragma once
// Runs the layout of one subtree: element sizes bottom-up and controllers top-down, first for
// widths, then for heights.
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void Rebuild(RectTransform& root);
  /// Whether the object carries an enabled layout controller (a group or a fitter).
  static bool HasController(const RectTransform& rect);
};

}  // namespace engine
