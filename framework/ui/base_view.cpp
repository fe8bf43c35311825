/*
 * Carries a view from its template to its unloading. Open picks the layer canvas, OpenWithParent
 * loads the root object and runs the first-time hooks, and Show reveals the root, lists the view
 * with the manager and calls OnShow. Close keeps the root for the next opening, while Destroy
 * gives it up. The routine functions only forward to ViewRoutines.
 */
#include "framework/ui/base_view.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/view_routines.h"

engine::Transform* BaseView::root() const {
  engine::GameObject* object = root_.Get();
  return object ? object->transform() : nullptr;
}

void BaseView::Open() {
  UIMgr* mgr = UIMgr::Instance();
  OpenWithParent(mgr ? mgr->GetCanvasTrans(ViewType()) : nullptr);
}

void BaseView::OpenWithParent(engine::Transform* parent) {
  if (!root_) {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) {
      engine::Log::Error("BaseView: no view manager to open " + Path());
      return;
    }
    // A template that cannot be loaded leaves no root object, so a later Open tries again.
    root_ = mgr->LoadView(*this, parent);
    if (!root_) return;
    AdjustSafeArea();
    // Runs only on the opening that loaded the root, and after root_ is set, because Find searches
    // below it.
    Init();
    OnLanguage();
  }
  Show();
}

bool BaseView::Reveal() {
  engine::GameObject* object = root_.Get();
  if (!object || !UIMgr::Instance()) {
    engine::Log::Error("请使用Open()");
    return false;
  }
  object->SetActive(true);
  // Comes before the manager lists the view, so an ordered layer can still move the root down
  // below views of a higher order.
  object->transform()->SetAsLastSibling();
  return true;
}

void BaseView::Show() {
  if (!Reveal()) return;
  // shared_from_this needs the view to be held by a shared_ptr already; otherwise it throws
  // std::bad_weak_ptr.
  UIMgr::Instance()->ShowView(shared_from_this());
  OnShow();
}

void BaseView::Close() {
  engine::GameObject* object = root_.Get();
  if (!object) return;
  object->SetActive(false);
  if (UIMgr* mgr = UIMgr::Instance()) mgr->CloseView(shared_from_this());
  OnClose();
}

// OnDestroy comes first so that the hook can still reach the root and its children. The emptied
// root_ is what makes a later OpenWithParent load the template again.
void BaseView::Destroy() {
  engine::GameObject* object = root_.Get();
  if (!object) return;
  OnDestroy();
  engine::GameObject::Destroy(object);
  root_.Reset();
}

engine::GameObject* BaseView::Find(std::string_view url) const { return Find(rootObject(), url, false); }

engine::GameObject* BaseView::Find(const engine::GameObject* object, std::string_view url, bool ignoreError) {
  engine::Transform* found = object ? object->transform()->Find(url) : nullptr;
  if (!found) {
    if (!ignoreError) engine::Log::Error("找不到该控件! " + std::string(url));
    return nullptr;
  }
  return found->gameObject();
}

void BaseView::AdjustSafeArea() {
  const EViewType type = ViewType();
  engine::Transform* top = root();
  if ((type != EViewType::Main && type != EViewType::Middle) || !top || top->childCount() == 0) return;
  // A first child that is no RectTransform casts to nullptr, which the overload below ignores.
  AdjustSafeArea(dynamic_cast<engine::RectTransform*>(top->GetChild(0)));
}

void BaseView::AdjustSafeArea(engine::RectTransform* rect) {
  UIMgr* mgr = UIMgr::Instance();
  // The scale is a divisor below, so zero or less leaves the rectangle as it is.
  if (!rect || !mgr || mgr->CanvasScaleFactor() <= 0) return;
  const engine::ScreenRect safe = engine::Screen::safeArea();
  const float scale = mgr->CanvasScaleFactor();
  const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
  // Pixels become canvas units by dividing by the scale. On a 1080x2400 screen with a safe area
  // from y 100, 2200 high, and a scale of 2, the lower offset is 100 / 2 = 50 and the upper one
  // (2300 - 2400) / 2 = -50.
  rect->SetOffsetMin(glm::vec2(safe.x, safe.y) / scale);
  rect->SetOffsetMax((glm::vec2(safe.x + safe.width, safe.y + safe.height) - screen) / scale);
}

engine::RoutineHandle BaseView::StartRoutine(engine::Routine&& routine) { return ViewRoutines::Start(std::move(routine)); }
engine::RoutineHandle BaseView::StartRoutine(engine::Routine& routine) { return ViewRoutines::Start(routine); }

void BaseView::StopRoutine(const engine::RoutineHandle& handle) { ViewRoutines::Stop(handle); }
void BaseView::StopRoutine(const engine::Routine& routine) { ViewRoutines::Stop(routine); }

engine::RoutineHandle BaseView::WaitForFrame(std::function<void()> callback) {
  return ViewRoutines::WaitForFrame(std::move(callback));
}

engine::RoutineHandle BaseView::WaitForSeconds(float seconds, std::function<void()> action) {
  return ViewRoutines::WaitForSeconds(seconds, std::move(action));
}

engine::RoutineHandle BaseView::WaitForRealSeconds(float seconds, std::function<void()> action) {
  return ViewRoutines::WaitForRealSeconds(seconds, std::move(action));
}
