#pragma once
// The base of every view: owns one root object made from the view's template on the first Open
// and kept while closed. First opening: Init, OnLanguage, then Show (OnShow); later openings Show
// only; OnClose on every close; OnDestroy only when the manager unloads the view.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/ui/i_view.h"

namespace engine {
class RectTransform;
}

/// The usual view: a template under its layer canvas, with the lifecycle the view manager drives.
class BaseView : public IView {
 public:
  bool NeedUpdate() const override { return false; }
  bool ShowBanner() const override { return false; }
  int order() const override { return 0; }
  engine::Transform* root() const final;
  const ViewClass* BackFromView() const final { return backFromView_; }
  void SetBackFromView(const ViewClass* view) final { backFromView_ = view; }
  const ViewClass* OpenFromView() const final { return openFromView_; }
  void SetOpenFromView(const ViewClass* view) final { openFromView_ = view; }

  void OnLanguage() override {}
  void Update() override {}
  void OnBack() override {}

  /// Opens under the layer canvas of the view's type.
  void Open() final;
  /// Loads the root object under `parent` on the first opening, then shows the view.
  void OpenWithParent(engine::Transform* parent) final;
  void Show() override;
  void Hide() override { Close(); }
  void Close() override;
  void Back() override { OnBack(); }
  /// Unloads the root object; OnDestroy runs first.
  void Destroy() final;

  /// The descendant of the root object at "A/B", or nullptr (logged).
  engine::GameObject* Find(std::string_view url) const;
  /// The descendant of `object` at "A/B", or nullptr (logged unless `ignoreError`).
  static engine::GameObject* Find(const engine::GameObject* object, std::string_view url, bool ignoreError);
  template <class T>
  T* Find(std::string_view url) const {
    return Find<T>(rootObject(), url, false);
  }
  template <class T>
  static T* Find(const engine::GameObject* object, std::string_view url, bool ignoreError) {
    engine::GameObject* found = Find(object, url, true);
    if (!found) {
      if (!ignoreError) engine::Log::Error("找不到改控件! " + std::string(url));
      return nullptr;
    }
    T* component = found->GetComponent<T>();
    if (!component && !ignoreError) engine::Log::Error("没有组件! <" + ShortTypeName(typeid(T)) + ">");
    return component;
  }

  /// Fits the root object's first child to the safe area, for Main and Middle views only.
  virtual void AdjustSafeArea();
  /// Fits a rectangle to the screen's safe area.
  static void AdjustSafeArea(engine::RectTransform* rect);

  // Routines on the view manager's object.
  static engine::RoutineHandle StartRoutine(engine::Routine&& routine);
  /// Starts the routine and leaves `routine` naming it, for StopRoutine(routine).
  static engine::RoutineHandle StartRoutine(engine::Routine& routine);
  static void StopRoutine(const engine::RoutineHandle& handle);
  static void StopRoutine(const engine::Routine& routine);
  /// Runs the callback at the end of the frame, after `seconds` of game time, or after `seconds` of real time.
  static engine::RoutineHandle WaitForFrame(std::function<void()> callback);
  static engine::RoutineHandle WaitForSeconds(float seconds, std::function<void()> action);
  static engine::RoutineHandle WaitForRealSeconds(float seconds, std::function<void()> action);

 protected:
  engine::GameObject* rootObject() const { return root_.Get(); }
  /// Activates the root object and draws it last on its canvas; false (logged) before any Open.
  bool Reveal();

 private:
  engine::Ref<engine::GameObject> root_;
  const ViewClass* backFromView_ = nullptr;
  const ViewClass* openFromView_ = nullptr;
};
