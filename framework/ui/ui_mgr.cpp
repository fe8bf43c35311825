/*
 * Keeps one shared object per view class and passes showing, closing, back key and updates to one
 * layer object per view type. Views come into being in GetView, get their root object through
 * LoadView, and go to a layer through ShowView or ShowHome. CloseView takes them off the layer but
 * leaves them registered, while DelView and Clear also unload them. Awake has to run first: it
 * sets the instance the static calls rely on and fills the layer table that Layer dereferences
 * unchecked. OnDestroy undoes both.
 */
#include "framework/ui/ui_mgr.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_math.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/app_face.h"
#include "framework/core/res_mgr.h"
#include "framework/ui/canvas_layer.h"
#include "framework/ui/order_canvas_layer.h"
#include "framework/ui/record_canvas_layer.h"

namespace {

// Set in Awake and reset in OnDestroy, both only by the manager that holds the place. It has no
// lock, so it relies on main-thread use.
UIMgr* g_instance = nullptr;

// Layers the back key looks at, topmost first; Ground and Toast never get it.
constexpr EViewType kBackOrder[] = {EViewType::Other,  EViewType::Transition, EViewType::Guide,
                                    EViewType::Dialog, EViewType::Middle,     EViewType::SubDialog,
                                    EViewType::Main,   EViewType::InGame};

// Turns a view type into a table index. A value outside 0 to 9 falls back to Main, so 12 gives 2
// and the array accesses in Layer and CanvasField stay in bounds.
int IndexOf(EViewType type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < kViewTypeCount ? index : static_cast<int>(EViewType::Main);
}

// The registered entry of a class, or nullptr; an entry of another class of the same name is refused.
std::shared_ptr<IView> Entry(const std::map<std::string, std::shared_ptr<IView>>& registry, const ViewClass& type) {
  auto found = registry.find(type.name);
  if (found == registry.end() || !found->second) return nullptr;
  const ViewClass* held = found->second->viewClass();
  // The map key is only the short name, so two classes in different namespaces can meet here.
  // Comparing the C++ type keeps GetView<T> from casting a foreign object to T.
  if (!held || held->type != type.type) {
    engine::Log::Error("UIMgr: the view name " + type.name + " is registered to another class");
    return nullptr;
  }
  return found->second;
}

}  // namespace

// Defaulted here and not in the header, because the header only forward-declares CanvasLayer and
// destroying the unique_ptr array needs the complete type.
UIMgr::UIMgr() = default;
UIMgr::~UIMgr() = default;

UIMgr* UIMgr::Instance() { return g_instance; }

UIMgr::ViewPtr UIMgr::GetView(const ViewClass& type) {
  UIMgr* self = Instance();
  if (!self) {
    engine::Log::Error("UIMgr: no view manager for " + type.name);
    return nullptr;
  }
  // A taken name is never overwritten: either the held view belongs to this class and is returned,
  // or Entry logs and the caller gets nullptr.
  if (self->m_AllViewDict.contains(type.name)) return Entry(self->m_AllViewDict, type);
  ViewPtr view = type.make();
  // Stores the address of the class record, so the record must outlive the view; those from
  // ViewClassOf are static. Entry and ClearRoutine need this identity, so it is set before the
  // view is registered.
  view->viewClass_ = &type;
  self->m_AllViewDict[type.name] = view;
  return view;
}

// Looks up by name alone; the class is compared only in Entry, which is why DelView calls both.
EViewState UIMgr::GetState(const ViewClass& type) {
  UIMgr* self = Instance();
  if (!self) return EViewState::None;
  auto found = self->m_AllViewDict.find(type.name);
  if (found == self->m_AllViewDict.end() || !found->second) return EViewState::None;
  engine::Transform* root = found->second->root();
  if (!root) return EViewState::None;
  return root->gameObject()->activeSelf() ? EViewState::Open : EViewState::Close;
}

void UIMgr::DelView(const ViewClass& type) {
  UIMgr* self = Instance();
  if (!self) return;
  const EViewState state = GetState(type);
  // A view that was made but has no root object counts as None, so it stays registered and a later
  // GetView returns the same object.
  if (state == EViewState::None) return;
  ViewPtr view = Entry(self->m_AllViewDict, type);
  if (!view) return;
  if (state == EViewState::Open) {
    view->root()->gameObject()->SetActive(false);
    view->OnClose();
  }
  // The layer lets go of the view before its root is destroyed. The local pointer keeps the object
  // alive until the function ends, even after the registry entry is erased. This path does not go
  // through CloseView.
  self->Layer(view->ViewType()).Clear(view);
  view->Destroy();
  self->m_AllViewDict.erase(type.name);
}

// The report and the hook run before the layer acts, so ShowHandler sees the view ahead of its
// showing.
UIMgr::ViewPtr UIMgr::ShowView(const ViewPtr& view) {
  Report(*view);
  if (ShowHandler) ShowHandler(*view);
  return Layer(view->ViewType()).ShowView(view);
}

void UIMgr::ShowHome(const ViewPtr& view) {
  // Awake gives only Main a history layer. For other types the call becomes a plain ShowView,
  // which does its own reporting, hence the early return.
  auto* history = dynamic_cast<RecordCanvasLayer*>(&Layer(view->ViewType()));
  if (!history) {
    ShowView(view);
    return;
  }
  Report(*view);
  if (ShowHandler) ShowHandler(*view);
  history->ShowHome(view);
}

void UIMgr::CloseView(const ViewPtr& view) {
  Layer(view->ViewType()).Remove(view);
  if (CloseHandler) CloseHandler(*view);
}

UIMgr::ViewPtr UIMgr::GetLast(EViewType type) const { return Layer(type).GetLast(); }

// Valid only between Awake and OnDestroy, as the slots are null outside that span.
CanvasLayer& UIMgr::Layer(EViewType type) const { return *m_CurrentViewDict[static_cast<size_t>(IndexOf(type))]; }

engine::GameObject* UIMgr::LoadView(IView& view) { return LoadView(view, GetCanvasTrans(view.ViewType())); }

engine::GameObject* UIMgr::LoadView(IView& view, engine::Transform* parent) {
  const std::string path = view.Path();
  ResMgr::Prefab prefab = ResMgr::Instance().LoadUI(path);
  if (!prefab) {
    engine::Log::Error("UIMgr: no view template at " + path);
    return nullptr;
  }
  if (CreateHandler) CreateHandler(*prefab);
  engine::Result<engine::GameObject*> made = engine::Instantiate(*prefab, parent);
  if (!made.Ok()) {
    engine::Log::Error("UIMgr: cannot build " + path + ": " + made.ErrorText());
    return nullptr;
  }
  engine::GameObject* object = *made;
  // Names the object after the last path segment: "UI/WaitingView" gives "WaitingView". Without a
  // slash, npos + 1 wraps to 0 and the whole path is used.
  object->SetName(path.substr(path.rfind('/') + 1));
  if (view.NeedMask()) {
    // A mask that cannot be loaded is skipped and the view is still returned.
    if (engine::GameObject* mask = LoadPrefab("Common/UI/Mask", object->transform())) {
      mask->transform()->SetAsFirstSibling();
    }
    LoadPrefab("Common/UI/Blank", object->transform());
  }
  return object;
}

engine::GameObject* UIMgr::LoadPrefab(const std::string& path, engine::Transform* parent) {
  ResMgr::Prefab prefab = ResMgr::Instance().LoadPrefab(path);
  if (!prefab) return nullptr;
  if (CreateHandler) CreateHandler(*prefab);
  engine::Result<engine::GameObject*> made = engine::Instantiate(*prefab, parent);
  if (!made.Ok()) {
    engine::Log::Error("UIMgr: cannot build " + path + ": " + made.ErrorText());
    return nullptr;
  }
  return *made;
}

// Picks the member that holds a type's canvas, so GetCanvas and SetCanvas share one table. The
// entries must follow the numbering of EViewType: Dialog is 5 and picks the sixth entry,
// DialogCanvas.
engine::Ref<engine::Canvas> UIMgr::* UIMgr::CanvasField(EViewType type) const {
  static constexpr engine::Ref<engine::Canvas> UIMgr::* kFields[kViewTypeCount] = {
      &UIMgr::GroundCanvas, &UIMgr::InGameCanvas,     &UIMgr::MainCanvas,  &UIMgr::SubDialogCanvas,
      &UIMgr::MiddleCanvas, &UIMgr::DialogCanvas,     &UIMgr::GuideCanvas, &UIMgr::TransitionCanvas,
      &UIMgr::OtherCanvas,  &UIMgr::ToastCanvas};
  return kFields[IndexOf(type)];
}

engine::Transform* UIMgr::GetCanvasTrans(EViewType type) const {
  engine::Canvas* canvas = GetCanvas(type);
  return canvas ? canvas->transform() : nullptr;
}

engine::Canvas* UIMgr::GetCanvas(EViewType type) const { return (this->*CanvasField(type)).Get(); }

void UIMgr::SetCanvas(EViewType type, engine::Canvas* canvas) { this->*CanvasField(type) = canvas; }

engine::Camera* UIMgr::GetCamera() {
  if (!uiCamera && m_UICanvas) uiCamera = m_UICanvas->worldCamera;
  return uiCamera.Get();
}

glm::vec2 UIMgr::UICanvasSize() const {
  return m_UICanvasRectTransform ? engine::RectSize(m_UICanvasRectTransform->rect()) : glm::vec2(0);
}

void UIMgr::SetCamera(engine::Camera* camera, float distance) {
  if (!m_UICanvas) return;
  m_UICanvas->worldCamera = camera;
  m_UICanvas->planeDistance = distance;
}

void UIMgr::SetResolution(float width, float height, engine::CanvasScaler::ScreenMatchMode matchMode) {
  auto* scaler = m_UICanvas ? m_UICanvas->GetComponent<engine::CanvasScaler>() : nullptr;
  if (!scaler) return;
  scaler->referenceResolution = {width, height};
  scaler->screenMatchMode = matchMode;
}

void UIMgr::SetEnable(bool enable) {
  if (!enable) {
    lastEventSystem = engine::EventSystem::current();
    if (lastEventSystem) lastEventSystem->SetEnabled(false);
  } else if (lastEventSystem) {
    lastEventSystem->SetEnabled(true);
  }
}

void UIMgr::SetToGrey(engine::Graphic* graphic) const {
  if (graphic) graphic->SetMaterial(mat_Grey ? mat_Grey : engine::Material::Grey());
}

void UIMgr::ResetGraphic(engine::Graphic* graphic) const {
  if (graphic) graphic->SetMaterial(nullptr);
}

void UIMgr::ResetGraphic(engine::Graphic* graphic, std::shared_ptr<engine::Material> material) const {
  if (graphic) graphic->SetMaterial(std::move(material));
}

void UIMgr::SetActive(engine::GameObject* object, bool isActive) {
  if (object && object->activeSelf() != isActive) object->SetActive(isActive);
}

// The list is taken by value and moved on, so the routine owns it and does not depend on the
// caller's copy.
void UIMgr::Clear(std::vector<const ViewClass*> exclude) { StartCoroutine(ClearRoutine(std::move(exclude))); }

engine::Routine UIMgr::ClearRoutine(std::vector<const ViewClass*> exclude) {
  std::vector<ViewPtr> views;
  // DelView erases from the registry, which would invalidate an iterator over it, so the loop
  // below walks a copy.
  for (const auto& [name, view] : m_AllViewDict) views.push_back(view);
  for (const ViewPtr& view : views) {
    const ViewClass* type = view ? view->viewClass() : nullptr;
    // Exclusion compares record addresses, so callers must pass the records ViewClassOf returns,
    // not copies of them.
    if (type && std::find(exclude.begin(), exclude.end(), type) == exclude.end()) DelView(*type);
  }
  if (engine::EventSystem* events = engine::EventSystem::current()) engine::GameObject::Destroy(events->gameObject());
  for (engine::GraphicRaycaster* raycaster : gameObject()->GetComponentsInChildren<engine::GraphicRaycaster>(true)) {
    engine::GameObject::Destroy(raycaster);
  }
  // Destroyed objects linger for a while, so the routine waits before adding new raycasters to the
  // layer canvases; otherwise old and new would sit side by side.
  co_await engine::WaitForEndOfFrame();
  for (int i = 0; i < kViewTypeCount; ++i) {
    if (engine::Canvas* canvas = GetCanvas(static_cast<EViewType>(i))) {
      canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    }
  }
}

void UIMgr::Awake() {
  if (g_instance && g_instance != this) {
    // A scene that carries its own manager for direct starts: the kept one stays, and this copy's
    // event system must not take input for the frame before it goes.
    gameObject()->SetActive(false);
    engine::GameObject::Destroy(gameObject());
    return;
  }
  g_instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  engine::Input::SetMultiTouchEnabled(false);
  if (engine::Transform* found = transform()->Find("UICanvas")) {
    m_UICanvas = found->gameObject()->GetComponent<engine::Canvas>();
    m_UICanvasRectTransform = dynamic_cast<engine::RectTransform*>(found);
  }
  if (m_UICanvas) {
    m_UICanvas->FitToScreen();
    // Read after the fit, so that it is the scale of the fitted canvas.
    m_scaleFactor = m_UICanvas->scaleFactor();
    uiCamera = m_UICanvas->worldCamera;
  } else {
    engine::Log::Error("UIMgr: no root canvas \"UICanvas\"");
  }
  // Each layer keeps the canvas it is given here, which is why a later SetCanvas changes only
  // where views are loaded. The default branch serves SubDialog, Dialog, Guide, Transition and
  // Toast.
  for (int i = 0; i < kViewTypeCount; ++i) {
    const auto type = static_cast<EViewType>(i);
    engine::Canvas* canvas = GetCanvas(type);
    switch (type) {
      case EViewType::Ground:
      case EViewType::InGame:
      case EViewType::Middle:
      case EViewType::Other:
        m_CurrentViewDict[static_cast<size_t>(i)] = std::make_unique<OrderCanvasLayer>(0, canvas);
        break;
      case EViewType::Main:
        // The history holds classes, not views, so the layer needs this lookup to reach the view
        // it reopens.
        m_CurrentViewDict[static_cast<size_t>(i)] = std::make_unique<RecordCanvasLayer>(
            1, canvas, [](const ViewClass& viewClass) { return GetView(viewClass); });
        break;
      default:
        m_CurrentViewDict[static_cast<size_t>(i)] = std::make_unique<CanvasLayer>(1, canvas);
        break;
    }
  }
}

void UIMgr::Update() {
  // A second manager returns from Awake before its layers are made, so it must not reach the loop
  // over them.
  if (g_instance != this) return;
  if (engine::Input::GetKeyDown(engine::kBackKey)) {
    for (EViewType type : kBackOrder) {
      CanvasLayer& layer = Layer(type);
      if (!layer.viewList().empty()) {
        layer.Back();
        // One press reaches one layer: with views on both Dialog and Main, only Dialog gets it,
        // whatever its Back does.
        break;
      }
    }
  }
  for (const auto& layer : m_CurrentViewDict) layer->Update();
}

void UIMgr::OnDestroy() {
  // A discarded second manager must not clear the instance of the one that stays.
  if (g_instance != this) return;
  g_instance = nullptr;
  // The views' root objects go with this object's hierarchy; the view objects go with the registry.
  m_AllViewDict.clear();
  for (auto& layer : m_CurrentViewDict) layer.reset();
}

void UIMgr::Report(const IView& view) {
  const std::string path = view.Path();
  const size_t slash = path.rfind('/');
  // Unlike the object name in LoadView, the reported name keeps its slash: "UI/WaitingView" is
  // sent as "/WaitingView", and a path without a slash is sent whole.
  Common::AppFace::Instance().Upload("all_interface_show", slash == std::string::npos ? path : path.substr(slash), "",
                                     "", "");
}
