#pragma once
// Fits a camera to screens taller than 16:9: the view grows in height so the width the camera shows
// at 16:9 stays in view; other screens get the camera's start values back. An optional background
// scales with the view, and with isFixX the camera's x moves in step.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {
class GameObject;
}

/// Fits a camera to screens taller than 16:9 (see the file's head).
class CameraAdapter : public engine::Behaviour {
 public:
  /// Height over width of a 16:9 portrait screen.
  static constexpr float kTallest = 16.0f / 9.0f;

  /// Scaled with the view size, so it keeps filling the screen.
  engine::Ref<engine::GameObject> background;
  /// Also moves the camera's x in step with the view size.
  bool isFixX = false;
  /// The camera beside it.
  engine::Ref<engine::Camera> _camera;
  /// The camera's view size at start.
  float fieldOfView = 0;
  /// The camera's x at start.
  float positionX = 0;

  /// The view size: the orthographic size (the engine's cameras are all orthographic).
  float camFieldOfView() const { return _camera ? _camera->orthographicSize : 0; }
  void SetCamFieldOfView(float value);

  /// Fits the camera (and the background) to the screen now.
  void Adapter();
  void Start() override;
};
