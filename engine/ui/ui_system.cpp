/*
 * Runs the UI's work for each frame: pointer events, canvas layout, mesh rebuilding and drawing.
 * EnsureInstalled hooks these into the engine, UpdateCanvases leaves the canvas units in the
 * shared State, and Draw turns their visible items into draw list entries. Draw runs the update
 * itself if it has not happened yet this frame, so the units it reads belong to the current frame.
 */
#include "engine/ui/ui_system.h"

#include <memory>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/round_rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_camera.h"

namespace engine {
namespace {

struct State {
  std::weak_ptr<int> installed;  // alive while the current engine holds our hooks
  int drawSource = 0;
  int updatedFrame = -1;
  std::vector<CanvasUnit> units;
  std::vector<Vertex> scratch;
  VertexHelper helper;
};

State& S() {
  static State state;
  return state;
}

/// Lays out rects that were never placed and runs every layout whose parent has no controller.
void LayoutSubtree(Transform& t, bool parentControls) {
  GameObject& go = *t.gameObject();
  if (!go.activeInHierarchy()) return;
  auto* rt = dynamic_cast<RectTransform*>(&t);
  bool controls = false;
  if (rt) {
    if (!rt->laidOut()) rt->Relayout();
    controls = LayoutRebuilder::HasController(*rt);
    // Rebuilds only at the top of a chain of controllers; a rect whose parent has one is left to
    // the rebuild above it. A node without a controller breaks the chain, so a controller below it
    // starts its own rebuild.
    if (controls && !parentControls) LayoutRebuilder::Rebuild(*rt);
  }
  for (Transform* child : t.children()) LayoutSubtree(*child, controls);
}

}  // namespace

VertexHelper& UiSystem::SharedVertexHelper() { return S().helper; }
const std::vector<CanvasUnit>& UiSystem::units() { return S().units; }

void UiSystem::EnsureInstalled() {
  // The hooks own the token and State only watches it, so it expires once the engine drops its
  // hooks, and a later call installs again for the next engine.
  if (!Engine::Exists() || !S().installed.expired()) return;
  auto token = std::make_shared<int>(0);
  Engine& engine = Engine::Current();
  engine.AddHook(FramePhase::Input, [token] {
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  engine.AddHook(FramePhase::AfterLateUpdate, [token] { UpdateCanvases(); });
  S().installed = token;
  // The draw source is registered outside the engine, so one left from an earlier engine is
  // removed first; otherwise the canvases would be drawn twice.
  if (S().drawSource) DrawSources::Remove(S().drawSource);
  S().drawSource = DrawSources::Add([](DrawList& list) {
    if (!S().installed.expired()) Draw(list);
  });
}

void UiSystem::UpdateCanvases() {
  State& s = S();
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::All()) {
    if (c->isRootCanvas()) roots.push_back(c);
  }
  // All roots are fitted before the first layout runs, so layouts start from this frame's canvas
  // sizes.
  for (Canvas* c : roots) c->FitToScreen();
  for (Canvas* c : roots) LayoutSubtree(*c->transform(), false);
  CollectCanvasUnits(s.units);
  const float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
  for (CanvasUnit& unit : s.units) {
    for (UiDrawItem& item : unit.items) {
      item.graphic->StepFade(dt, udt);
      item.graphic->Rebuild();
    }
  }
  s.updatedFrame = Time::frameCount();
}

void UiSystem::Draw(DrawList& list) {
  State& s = S();
  if (s.updatedFrame != Time::frameCount()) UpdateCanvases();
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (const CanvasUnit& unit : s.units) {
    for (const UiDrawItem& item : unit.items) {
      const Graphic& g = *item.graphic;
      const UIMesh& mesh = g.mesh();
      if (!item.visible || !g.meshVisible() || mesh.indices.empty()) continue;
      // A clip without area would hide the whole item, so it is dropped before any vertex work.
      if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
      Color tint = g.tintColor();
      tint.a *= item.alpha;
      const Material* material = g.material().get();
      if (material) tint = tint * material->color();
      if (tint.a <= 0) continue;
      // The transform and camera are reduced to one 2D map per item, so each vertex needs a single
      // Apply on its x and y; its z plays no part.
      const ScreenAffine toScreen = ScreenAffine::Of(g.transform()->localToWorldMatrix(), unit.camera);
      s.scratch.resize(mesh.vertices.size());
      // The box starts inside out, so the first vertex sets both corners.
      glm::vec2 lo(1e30f), hi(-1e30f);
      for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        Vertex& out = s.scratch[i];
        out.position = toScreen.Apply(v.position.x, v.position.y);
        out.color = ToVertexColor(v.color.ToColor() * tint);
        // Flips the vertical texture coordinate: a uv0.y of 0.25 becomes 0.75.
        out.uv = {v.uv0.x, 1.f - v.uv0.y};
        lo = glm::min(lo, out.position);
        hi = glm::max(hi, out.position);
      }
      if (hi.x < 0 || hi.y < 0 || lo.x > screen.x || lo.y > screen.y) continue;  // off the screen
      DrawState state;
      state.texture = g.mainTexture();
      if (material) ApplyRoundRect(*material, state.texture, s.scratch);
      state.layer = DrawLayer::Overlay;
      state.order = unit.order;
      state.grey = material && material->IsGrey();
      state.blend = material && material->IsAdditive() ? BlendMode::Additive : BlendMode::Alpha;
      if (item.clip) state.clip = ClipRect{item.clip->x, item.clip->y, item.clip->width, item.clip->height};
      list.Add(state, s.scratch, mesh.indices);
    }
  }
}

}  // namespace engine
