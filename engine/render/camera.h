#pragma once
// The orthographic camera. It looks along its forward axis (+z when unrotated) and shows
// orthographicSize world units above and below its centre; the width follows the aspect.
// Screen points are pixels with y up from the bottom-left, as Input reports them; their z is the
// distance in front of the camera.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

/// World to screen pixels for one frame: the camera's placement and the screen's size.
struct CameraView {
  glm::vec3 position{0};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0};
  glm::vec2 pixelsPerUnit{1};  // screen pixels per world unit, across and up
  glm::vec2 screenCenter{0};

  glm::vec2 ToScreen(const glm::vec3& world) const {
    const glm::vec3 d = world - position;
    return screenCenter + glm::vec2(glm::dot(d, right), glm::dot(d, up)) * pixelsPerUnit;
  }
  /// World height as a function of the screen point: height = dot(xy, s) + z, for a camera
  /// turned about its view axis only.
  glm::vec3 HeightOnScreen() const {
    const glm::vec2 a(right.y / pixelsPerUnit.x, up.y / pixelsPerUnit.y);
    return {a, position.y - glm::dot(a, screenCenter)};
  }
};

class Camera : public Behaviour {
 public:
  /// Half the height of the view in world units.
  float orthographicSize = 5;
  Color backgroundColor = Color::Black();

  /// Width over height: the screen's unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  float pixelWidth() const;
  float pixelHeight() const;

  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  /// Screen pixels to 0..1 across the view; z is kept.
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  CameraView View() const;

  /// The enabled camera tagged "MainCamera" (the first enabled camera when none is tagged), or nullptr.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float aspect_ = 0;
};

}  // namespace engine
