/*
 * Keeps the list of enabled canvases, answers nesting questions by walking up the transform
 * parents, and lays a root canvas over the screen. Enabling a canvas adds it to the shared list
 * and disabling removes it; the draw-order collector iterates that list. Nesting is not cached, so
 * root, sorting and camera queries follow a reparented object at the cost of a walk per call.
 * FitToScreen has to run on the root before scaleFactor reports a new screen size or a factor
 * given to SetScaleFactor.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_camera.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The search starts above the canvas, so it never finds itself. Inactive or disabled canvases are
// skipped, which makes a canvas below a disabled one count as a root.
Canvas* ParentCanvas(const Canvas& canvas) {
  const Transform* parent = canvas.transform()->parent();
  for (const Transform* t = parent; t; t = t->parent()) {
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake() {
  gameObject()->UseTransform<RectTransform>();
  UiSystem::EnsureInstalled();
}

void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() { std::erase(Registry(), this); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  while (Canvas* parent = ParentCanvas(*root)) root = parent;
  return root;
}

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    const Canvas* parent = ParentCanvas(*c);
    if (!parent) break;
    c = parent;
  }
  return c;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // The recursion is one step deep, because the root is its own root and returns its applied
  // factor.
  return root == this ? appliedScale_ : root->scaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
  // Zero and negative factors are ignored, since FitToScreen divides the screen size by this
  // value.
  if (factor > 0) scaleFactor_ = factor;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  // Mode and camera come from the root; the values set on a nested canvas have no effect here.
  if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  return root->worldCamera.Get();
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  appliedScale_ = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : scaleFactor_;
  // A 2160x3840 screen with a factor of 2 gives a rectangle of 1080x1920 units.
  const glm::vec2 size = screen / appliedScale_;
  if (rt->anchorMin() != glm::vec2(0) || rt->anchorMax() != glm::vec2(0)) {
    rt->SetAnchorMin(glm::vec2(0));
    rt->SetAnchorMax(glm::vec2(0));
  }
  if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);

  // Overlay: canvas units times the factor are screen pixels, the centre at the screen's centre.
  // Camera: the same picture placed on a plane in front of the camera, so it projects alike.
  glm::vec3 centre(screen * 0.5f, 0);
  glm::quat facing(1, 0, 0, 0);
  float worldPerCanvasUnit = appliedScale_;
  if (const Camera* camera = eventCamera()) {
    centre = ScreenToCanvasPlane(*camera, screen * 0.5f, planeDistance);
    worldPerCanvasUnit = appliedScale_ * WorldUnitsPerPixel(*camera);
    facing = camera->transform()->rotation();
  }
  // The local scale is multiplied by the parent's, so that is divided out first: a wanted 2 under
  // a parent scaled by 4 becomes 0.5. An axis with zero parent scale keeps the undivided value.
  const glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1);
  auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
  const glm::vec3 wantedScale(safeDiv(worldPerCanvasUnit, parentScale.x), safeDiv(worldPerCanvasUnit, parentScale.y),
                              safeDiv(worldPerCanvasUnit, parentScale.z));
  // Compared with a tolerance: placing it again every frame would mark the whole tree moved.
  auto differs = [](const glm::vec3& a, const glm::vec3& b) { return glm::any(glm::greaterThan(glm::abs(a - b), glm::vec3(1e-4f))); };
  if (differs(rt->localScale(), wantedScale)) rt->SetLocalScale(wantedScale);
  if (differs(rt->position(), centre)) rt->SetPosition(centre);
  // A quaternion and its negative are the same rotation, so the absolute dot product is close to 1
  // whenever the two agree.
  if (std::abs(glm::dot(rt->rotation(), facing)) < 1 - 1e-6f) rt->SetRotation(facing);
}

}  // namespace engine
