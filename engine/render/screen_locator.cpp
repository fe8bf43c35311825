/*
 * Turns a game object into a tap position: picks one world point, projects it through the main
 * camera and rejects results outside the screen.
 */
#include "engine/render/screen_locator.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/collider_2d.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

std::optional<glm::vec2> ScreenPointOf(const GameObject& object) {
  Camera* camera = Camera::main();
  if (!camera || !object.activeInHierarchy()) return std::nullopt;
  std::optional<glm::vec3> world;
  if (const Collider2D* collider = object.GetComponent<Collider2D>()) {
    world = glm::vec3(collider->worldCenter(), object.transform()->position().z);
  } else if (const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>()) {
    // The bounds are empty while no sprite is assigned; `world` then stays unset and the next
    // check returns nullopt.
    if (std::optional<Rect> bounds = sprite->worldBounds()) world = glm::vec3(bounds->center(), 0);
  }
  if (!world) return std::nullopt;
  const glm::vec3 p = camera->WorldToScreenPoint(*world);
  // Points exactly on the border still count as on screen.
  if (p.x < 0 || p.y < 0 || p.x > Screen::width() || p.y > Screen::height()) return std::nullopt;
  return glm::vec2(p);
}

}  // namespace engine
