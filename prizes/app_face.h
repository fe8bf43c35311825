#pragma once
// The prize puzzle's face onto its host: every view of the module opens through the installed
// face, so a host can take over how they open. The holder opens them itself.
#include "framework/core/face_holder.h"

class IView;

namespace PrizeGame {

class IAppFace {
 public:
  virtual ~IAppFace() = default;
  /// Opens one of the module's views.
  virtual void Open(IView& view) = 0;
};

class AppFace final : public Common::FaceHolder<AppFace, IAppFace> {
 public:
  /// Opens the view with the view manager.
  void Open(IView& view) override;

 private:
  friend class Common::FaceHolder<AppFace, IAppFace>;
  AppFace() = default;
};

}  // namespace PrizeGame
