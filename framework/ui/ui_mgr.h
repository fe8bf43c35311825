#pragma once
// The one view manager. It sits on a kept scene object above the root canvas "UICanvas" and its
// ten layer canvases, keeps one object of each view class (created on first request, looked up by
// the class's short name), one layer per view type, sends the back key to the topmost layer that
// shows a view, updates the shown views that ask for it, and hosts the frame-stepped routines of
// views and controllers so they outlive the view that started them. Main thread only.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/i_view.h"
#include "framework/ui/view_class.h"
#include "framework/ui/view_types.h"

namespace engine {
class GameObject;
class Graphic;
class Template;
class Transform;
}  // namespace engine
class CanvasLayer;
class UIEventFilter;

/// The one view manager (see the file's head).
class UIMgr : public engine::Behaviour {
 public:
  using ViewPtr = std::shared_ptr<IView>;

  UIMgr();
  ~UIMgr() override;

  /// The live manager, or nullptr.
  static UIMgr* Instance();

  // Layer canvases, set in the scene; each a child of the root canvas.
  engine::Ref<engine::Canvas> GroundCanvas, InGameCanvas, MainCanvas, SubDialogCanvas, MiddleCanvas, DialogCanvas,
      GuideCanvas, TransitionCanvas, OtherCanvas, ToastCanvas;
  // Materials set in the scene; only the grey one is used (the engine's grey when unset).
  std::shared_ptr<engine::Material> mat_Shadow, mat_Grey, mat_Default;

  /// Optional hooks, called with each loaded template, each shown and each closed view.
  std::function<void(const engine::Template&)> CreateHandler;
  std::function<void(IView&)> ShowHandler;
  std::function<void(IView&)> CloseHandler;

  // Registry; all work on Instance and answer nullptr / None without one.
  /// The registered view of class T, made on first request; nullptr (logged) when another class
  /// of the same short name holds the entry.
  template <class T>
  static std::shared_ptr<T> GetView() {
    return std::static_pointer_cast<T>(GetView(ViewClassOf<T>()));
  }
  static ViewPtr GetView(const ViewClass& type);
  template <class T>
  static EViewState GetState() {
    return GetState(ViewClassOf<T>());
  }
  static EViewState GetState(const ViewClass& type);
  /// Unloads the view: closes it when open, destroys its root object and forgets it.
  template <class T>
  static void DelView() {
    DelView(ViewClassOf<T>());
  }
  static void DelView(const ViewClass& type);
  const std::map<std::string, ViewPtr>& AllViewDict() const { return m_AllViewDict; }

  // Showing and closing, called by the view bases.
  /// Reports the view and shows it on its layer; returns the layer's previous top view.
  ViewPtr ShowView(const ViewPtr& view);
  /// On the history layer shows the view as a home screen; elsewhere as ShowView.
  void ShowHome(const ViewPtr& view);
  void CloseView(const ViewPtr& view);
  /// The top view of that type's layer, or nullptr.
  ViewPtr GetLast(EViewType type) const;
  /// The layer object of a view type (any value outside the ten gives Main's).
  CanvasLayer& Layer(EViewType type) const;

  // Loading.
  /// Instantiates the view's template under its layer canvas; nullptr (logged) when it fails.
  engine::GameObject* LoadView(IView& view);
  /// The same under `parent`; a dialog with a mask also gets the mask (first) and the blank (last).
  engine::GameObject* LoadView(IView& view, engine::Transform* parent);
  /// Instantiates a template by its path under `parent`; nullptr (logged) when it fails.
  engine::GameObject* LoadPrefab(const std::string& path, engine::Transform* parent);

  // Canvases, camera and scale.
  engine::Transform* GetCanvasTrans(EViewType type) const;
  engine::Canvas* GetCanvas(EViewType type) const;
  /// Replaces the canvas views of that type are loaded under (the layers stay as they are).
  void SetCanvas(EViewType type, engine::Canvas* canvas);
  engine::Camera* GetCamera();
  float CanvasScaleFactor() const { return m_scaleFactor; }
  engine::Canvas* UICanvas() const { return m_UICanvas.Get(); }
  glm::vec2 UICanvasSize() const;
  UIEventFilter* EventFilter() const;
  /// The camera the root canvas draws with, and the canvas's distance from it.
  void SetCamera(engine::Camera* camera, float distance);
  /// The root canvas's reference size and how it matches the screen.
  void SetResolution(float width, float height, engine::CanvasScaler::ScreenMatchMode matchMode);

  // Input and looks.
  /// false switches the current event system off and remembers it; true switches that one back on.
  void SetEnable(bool enable);
  /// Lets only the first finger reach the views, through a filter on the Toast canvas (built with the
  /// filter, in framework/widgets).
  void SetCanvasTouchFilter();
  /// Draws the graphic with the grey material.
  void SetToGrey(engine::Graphic* graphic) const;
  /// Gives the graphic back its default material, or the one given.
  void ResetGraphic(engine::Graphic* graphic) const;
  void ResetGraphic(engine::Graphic* graphic, std::shared_ptr<engine::Material> material) const;
  /// Sets the active flag only when the object exists and the flag differs.
  static void SetActive(engine::GameObject* object, bool isActive);
  /// Unloads every view but those listed and resets the UI input (over a frame).
  void Clear(std::vector<const ViewClass*> exclude = {});

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Canvas> UIMgr::* CanvasField(EViewType type) const;
  static void Report(const IView& view);
  engine::Routine ClearRoutine(std::vector<const ViewClass*> exclude);

  std::array<std::unique_ptr<CanvasLayer>, kViewTypeCount> m_CurrentViewDict;
  float m_scaleFactor = 1;
  engine::Ref<UIEventFilter> m_UIEventFilter;
  engine::Ref<engine::Canvas> m_UICanvas;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::RectTransform> m_UICanvasRectTransform;
  std::map<std::string, ViewPtr> m_AllViewDict;
  engine::Ref<engine::EventSystem> lastEventSystem;
};
