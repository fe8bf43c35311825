/*
 * Builds a graphic's mesh on demand, fades its tint and answers hit tests. Setters only mark the
 * vertices dirty; Rebuild later fills a shared helper, runs the mesh modifiers over it and stores
 * the result. The tint is kept apart from the mesh, so a fade never causes a rebuild.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Graphic::SetColor(const Color& c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  // The cached canvas counts only in the frame it was stamped with; at other times the hierarchy
  // is walked.
  if (cachedFrame_ == Time::frameCount()) return cachedCanvas_;
  for (const Transform* t = transform(); t; t = t->parent()) {
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

void Graphic::OnEnable() {
  gameObject()->UseTransform<RectTransform>();
  UiSystem::EnsureInstalled();
  SetVerticesDirty();
}

void Graphic::Rebuild() {
  const RectTransform* rt = rectTransform();
  const unsigned version = rt ? rt->rectVersion() : 0;
  if (!verticesDirty_ && version == builtRectVersion_ && !MeshOutdated()) return;
  // Cleared before the build, so a dirty mark set while populating survives until the next
  // Rebuild.
  verticesDirty_ = false;
  builtRectVersion_ = version;
  // All graphics share this helper, so it must be cleared first, and a Rebuild nested inside
  // OnPopulateMesh or ModifyMesh would overwrite the outer mesh.
  VertexHelper& vh = UiSystem::SharedVertexHelper();
  vh.Clear();
  OnPopulateMesh(vh);
  // Modifiers run in component order, each working on the output of the one before.
  for (const auto& c : gameObject()->components()) {
    auto* modifier = dynamic_cast<IMeshModifier*>(c.get());
    if (!modifier || c->IsDestroying()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
    modifier->ModifyMesh(vh);
  }
  vh.FillMesh(mesh_);
  meshVisible_ = std::any_of(mesh_.vertices.begin(), mesh_.vertices.end(), [](const UIVertex& v) { return v.color.a > 0; });
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  vh.AddRect(RectMin(r), RectMax(r), {0, 0}, {1, 1}, Color32::From(color_));
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color to = target;
  if (!useAlpha) to.a = tint_.a;
  // A zero duration must not reach StepFade, which divides by it.
  if (duration <= 0 || !isActiveAndEnabled()) {
    SetTintColor(to);
    return;
  }
  // Starts from the current tint, so interrupting a running fade causes no jump.
  fade_ = {true, ignoreTimeScale, tint_, to, duration, 0};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // Takes the colour a running fade is heading for, so that fade still arrives there, though over
  // the new duration.
  Color to = fade_.active ? fade_.to : tint_;
  to.a = alpha;
  CrossFadeColor(to, duration, ignoreTimeScale, true);
}

void Graphic::StepFade(float deltaTime, float unscaledDeltaTime) {
  if (!fade_.active) return;
  fade_.elapsed += fade_.unscaled ? unscaledDeltaTime : deltaTime;
  // Clamping makes the last step land on the target: 0.25 s into a 0.2 s fade gives 1, not 1.25.
  const float t = std::clamp(fade_.elapsed / fade_.duration, 0.f, 1.f);
  tint_ = Color::Lerp(fade_.from, fade_.to, t);
  if (t >= 1) fade_.active = false;
}

// Tests only the filters on this object and its ancestors; RaycastUnits checks the rectangle
// beforehand.
bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const Transform* t = transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      if (c->IsDestroying()) continue;
      // The remaining components on this object are still tested; the walk ends only after them.
      if (auto* nested = dynamic_cast<const Canvas*>(c.get()); nested && nested->overrideSorting) stop = true;
      const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
      if (!filter) continue;
      if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) continue;
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
        // Groups above one that ignores its parents no longer count.
        if (ignoreParentGroups) continue;
        // Set after the check above, so this group itself still counts. Filters that are not
        // canvas groups keep applying further up.
        if (group->ignoreParentGroups()) ignoreParentGroups = true;
      }
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine
