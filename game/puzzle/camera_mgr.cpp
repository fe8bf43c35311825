/*
 * Fits an orthographic camera to an area by taking the world position of the view's top-right
 * corner and setting orthographicSize from the area's width or height. Start and the SetBounds
 * calls go through Refresh, so a new size takes effect at once, while the registered boundsSize
 * property writes only the field and waits for the next Refresh.
 */
#include "game/puzzle/camera_mgr.h"

#include "engine/base/log.h"
#include "engine/core/application.h"
#include "engine/core/component_registry.h"

namespace {
engine::Ref<CameraMgr> g_instance;
}

CameraMgr* CameraMgr::Instance() { return g_instance.Get(); }

void CameraMgr::Awake() { g_instance = this; }
void CameraMgr::Start() { Refresh(); }
void CameraMgr::OnDestroy() {
  // A newer component may have taken the slot in its Awake, so only the current holder clears it.
  if (g_instance.Get() == this) g_instance.Reset();
}

void CameraMgr::Refresh() {
  if (!isY) {
    engine::Log::Warning("CameraMgr: only the x-y fit is supported; the camera is left as it is");
    return;
  }
  Adaptation_xy();
}

void CameraMgr::SetBounds(const glm::vec3& size) {
  bounds.size = size;
  Refresh();
}
void CameraMgr::SetBounds_x(float x) { SetBounds({x, bounds.size.y, bounds.size.z}); }
void CameraMgr::SetBounds_y(float y) { SetBounds({bounds.size.x, y, bounds.size.z}); }
void CameraMgr::SetBounds_z(float z) { SetBounds({bounds.size.x, bounds.size.y, z}); }

void CameraMgr::Adaptation_xy() {
  engine::Camera* camera = cam_Main.Get();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (!camera || width <= 0 || height <= 0) return;
  const glm::vec3 corner = camera->ScreenToWorldPoint({width, height, 0});
  const float hx = bounds.size.x / 2;
  const float hy = bounds.size.y / 2;
  // A corner on the camera's own axis (a camera off-centre by a whole half view) has no ratio to fit.
  if (corner.x == 0 || hx <= 0) return;
  const float cornerRatio = corner.y / corner.x;
  if (hy / hx > cornerRatio && cornerRatio > 0) {
    camera->orthographicSize = hy / cornerRatio * height / width;
  } else {
    // The size is half the view's height, so the half width is scaled by the screen's shape: hx 11
    // on a 1080 x 1920 screen gives about 19.56.
    camera->orthographicSize = hx * height / width;
  }
}

void RegisterCameraMgr() {
  engine::ComponentRegistry::Register<CameraMgr>("CameraMgr")
      .Field("cam_Main", &CameraMgr::cam_Main)
      .Field("isY", &CameraMgr::isY)
      .Property<glm::vec3>(
          "boundsSize", [](const CameraMgr& c) { return c.bounds.size; },
          [](CameraMgr& c, const glm::vec3& v) { c.bounds.size = v; });
}
