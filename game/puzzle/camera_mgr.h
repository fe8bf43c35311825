#pragma once
// Sizes the play scene's orthographic camera so that the board's width fills the screen.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

class CameraMgr : public engine::Behaviour {
 public:
  /// Area to show; only its size is used.
  struct Box {
    glm::vec3 center{0};
    glm::vec3 size{22, 0, 10};
  };

  /// The component of the loaded play scene.
  static CameraMgr* Instance();

  Box bounds;
  engine::Ref<engine::Camera> cam_Main;
  /// Fit in the x-y plane; the x-z mode has no usable result for an orthographic camera.
  bool isY = true;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Refresh();
  void SetBounds(const glm::vec3& size);
  void SetBounds_x(float x);
  void SetBounds_y(float y);
  void SetBounds_z(float z);
  engine::Camera* GetCamera() const { return cam_Main.Get(); }

 private:
  void Adaptation_xy();
};

void RegisterCameraMgr();
