#pragma once
// An ordered layer: several views shown at once, listed and drawn by their order (ascending; equal
// orders keep the order they were shown in). Showing a view hides none.
#include "framework/ui/canvas_layer.h"

/// A layer of several views at once, drawn by their order.
class OrderCanvasLayer : public CanvasLayer {
 public:
  using CanvasLayer::CanvasLayer;

  ViewPtr ShowView(const ViewPtr& view) override;
  /// Lists the view once, at its order's place, and moves its root just below the next higher one.
  ViewPtr Add(const ViewPtr& view) override;
};
