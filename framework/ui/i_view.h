#pragma once
// The view interface through which the view manager stacks, shows and closes views. A view is a
// plain object owning one root object in the screen hierarchy; the registry holds it.
#include <memory>
#include <string>

#include "framework/ui/view_class.h"
#include "framework/ui/view_types.h"

namespace engine {
class Transform;
}

/// A view the view manager stacks, shows and closes (see the file's head).
class IView : public std::enable_shared_from_this<IView> {
 public:
  virtual ~IView() = default;

  /// Path of the view template ("UI/UIGame").
  virtual std::string Path() const = 0;
  /// The layer the view is shown on.
  virtual EViewType ViewType() const = 0;
  /// Whether the view gets a per-frame Update while shown.
  virtual bool NeedUpdate() const = 0;
  /// Whether the banner advert is wanted while the view is shown (read by full screens).
  virtual bool ShowBanner() const = 0;
  /// Place on an ordered layer; higher draws above.
  virtual int order() const = 0;
  /// Whether the view manager loads the mask behind the view and the input blank over it (dialogs).
  virtual bool NeedMask() const { return false; }
  /// The root object's transform, or nullptr before the first opening.
  virtual engine::Transform* root() const = 0;
  /// The screen the player came back from, or nullptr.
  virtual const ViewClass* BackFromView() const = 0;
  virtual void SetBackFromView(const ViewClass* view) = 0;
  /// The screen this one was opened from, or nullptr.
  virtual const ViewClass* OpenFromView() const = 0;
  virtual void SetOpenFromView(const ViewClass* view) = 0;

  // Hooks.
  /// Init and OnLanguage run once, when the root object is first built; OnShow at each showing.
  virtual void Init() = 0;
  virtual void OnShow() = 0;
  virtual void OnLanguage() = 0;
  /// A model's notice, by code.
  virtual void UpdateData(int code) = 0;
  virtual void Update() = 0;
  /// The back key, while the view is on top of its layer.
  virtual void OnBack() = 0;
  virtual void OnClose() = 0;
  virtual void OnDestroy() = 0;

  // Lifecycle.
  /// Open builds the root object on first use, then shows the view; OpenWithParent builds it under `parent`.
  virtual void Open() = 0;
  virtual void OpenWithParent(engine::Transform* parent) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Close() = 0;
  virtual void Back() = 0;
  /// Destroys the root object; the next Open builds it again.
  virtual void Destroy() = 0;

  /// The class the registry made this view as; nullptr for a view made outside the registry.
  const ViewClass* viewClass() const { return viewClass_; }

 private:
  friend class UIMgr;
  const ViewClass* viewClass_ = nullptr;
};
