/*
 * Keeps the list of enabled cameras and converts between world space and screen pixels for an
 * orthographic view. OnEnable, OnDisable and OnDestroy maintain the shared list that main()
 * searches. View() and the world conversions each derive the mapping afresh from the transform,
 * orthographicSize and aspect(), so a change to one must be repeated in the others or they stop
 * agreeing.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

void Camera::OnEnable() {
  // The search keeps a camera from being listed twice if OnEnable runs again.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Camera::OnDisable() { std::erase(Enabled(), this); }
void Camera::OnDestroy() { std::erase(Enabled(), this); }

Camera* Camera::main() {
  for (Camera* c : Enabled()) {
    if (c->gameObject()->tag() == "MainCamera") return c;
  }
  return Enabled().empty() ? nullptr : Enabled().front();
}

// At least 1, so divisions by the width or height stay finite when the screen reports size 0.
float Camera::pixelWidth() const { return static_cast<float>(std::max(1, Screen::width())); }
float Camera::pixelHeight() const { return static_cast<float>(std::max(1, Screen::height())); }

float Camera::aspect() const { return aspect_ > 0 ? aspect_ : pixelWidth() / pixelHeight(); }

CameraView Camera::View() const {
  CameraView v;
  const Transform* t = transform();
  v.position = t->position();
  const glm::quat r = t->rotation();
  v.right = r * glm::vec3(1, 0, 0);
  v.up = r * glm::vec3(0, 1, 0);
  // The floor keeps a zero or negative size from dividing by zero. With size 5 on a 1600 x 900
  // screen both scales come to 90 pixels per unit.
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // A set aspect stretches the view across the screen; pixels then need not be square.
  v.pixelsPerUnit = {pixelWidth() / (2 * size * aspect()), pixelHeight() / (2 * size)};
  v.screenCenter = {pixelWidth() / 2, pixelHeight() / 2};
  return v;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Transform* t = transform();
  const glm::quat r = t->rotation();
  const float size = orthographicSize;
  // Takes the pixel to -0.5..0.5 about the centre, then scales by the full view width.
  const float x = (screen.x / pixelWidth() - 0.5f) * 2 * size * aspect();
  const float y = (screen.y / pixelHeight() - 0.5f) * 2 * size;
  return t->position() + r * glm::vec3(x, y, screen.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Transform* t = transform();
  const glm::vec3 local = glm::inverse(t->rotation()) * (world - t->position());
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  const float x = (local.x / (2 * size * aspect()) + 0.5f) * pixelWidth();
  const float y = (local.y / (2 * size) + 0.5f) * pixelHeight();
  return {x, y, local.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

}  // namespace engine
