#include "framework/widgets/camera_adapter.h"

#include <glm/vec3.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void CameraAdapter::SetCamFieldOfView(float value) {
  if (_camera) _camera->orthographicSize = value;
}

void CameraAdapter::Start() {
  _camera = GetComponent<engine::Camera>();
  if (!_camera) return;
  fieldOfView = camFieldOfView();
  positionX = transform()->localPosition().x;
  Adapter();
}

void CameraAdapter::Adapter() {
  if (!_camera || engine::Screen::width() <= 0) return;
  const float aspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  glm::vec3 position = transform()->localPosition();
  if (aspect > kTallest) {
    // An orthographic view's width is its size times the aspect, so it grows linearly; the angle
    // formula of a perspective camera would bend the size and break down past 180 units.
    const float fitted = fieldOfView * aspect / kTallest;
    SetCamFieldOfView(fitted);
    if (isFixX && fitted != 0) position.x = fieldOfView / fitted * positionX;
  } else {
    SetCamFieldOfView(fieldOfView);
    position.x = positionX;
  }
  transform()->SetLocalPosition(position);
  if (background && fieldOfView != 0) {
    background->transform()->SetLocalScale(glm::vec3(1) * (camFieldOfView() / fieldOfView));
  }
}
