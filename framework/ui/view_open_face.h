#pragma once
// The face a module with views shows its host: every view of the module opens through the
// installed face, so a host can take over how they open. Until one is installed the views open
// themselves. Each module gets a holder of its own through its Module tag.
#include "framework/core/face_holder.h"
#include "framework/ui/i_view.h"

namespace Common {

/// How a module's views open; a host may install its own (see the file's head).
class IViewOpenFace {
 public:
  virtual ~IViewOpenFace() = default;
  /// Opens one of the module's views.
  virtual void Open(IView& view) = 0;
};

template <class Module>
class ViewOpenFace final : public FaceHolder<ViewOpenFace<Module>, IViewOpenFace> {
 public:
  /// Opens the view with the view manager.
  void Open(IView& view) override { view.Open(); }

 private:
  friend class FaceHolder<ViewOpenFace<Module>, IViewOpenFace>;
  ViewOpenFace() = default;
};

}  // namespace Common
