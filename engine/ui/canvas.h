#pragma once
// The root of every drawn UI tree. A root canvas fills the screen: its rectangle is the screen size
// divided by the scale factor (from a CanvasScaler on the same object, else its own), so children
// lay out in reference units. A nested canvas is a plain rectangle of its parent canvas unless it
// overrides sorting, in which case it draws (and takes raycasts) at its own sort order.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Camera mode: the camera the canvas faces; without one the canvas acts as an overlay.
  Ref<Camera> worldCamera;
  /// Camera mode: distance of the canvas plane in front of the camera.
  float planeDistance = 100;
  /// Nested canvases only: draw at sortingOrder instead of within the parent canvas.
  bool overrideSorting = false;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The root canvas's factor (pixels per canvas unit); nested canvases report their root's.
  float scaleFactor() const;
  /// Used by root canvases without a CanvasScaler.
  void SetScaleFactor(float factor);
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  /// The canvas whose sort order this one draws with: itself when root or overriding sorting.
  const Canvas* sortingCanvas() const;
  /// The sort order it draws with.
  int renderOrder() const { return sortingCanvas()->sortingOrder_; }
  /// The camera that maps this canvas to the screen, or nullptr for overlay drawing.
  Camera* eventCamera() const;
  RectTransform* rectTransform() const;

  /// Root canvases: refreshes the scale factor and places the rectangle over the screen.
  void FitToScreen();

  /// Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& All();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  float appliedScale_ = 1;
};

}  // namespace engine
