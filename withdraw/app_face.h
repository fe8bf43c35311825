#pragma once
// The withdraw component's face onto its host: every view of the component opens through the
// installed face, so a host can take over how they open. The holder opens them itself.
#include <memory>

class IView;

namespace WithdrawComponent {

class IAppFace {
 public:
  virtual ~IAppFace() = default;
  /// Opens one of the component's views.
  virtual void Open(IView& view) = 0;
};

class AppFace final : public IAppFace {
 public:
  static AppFace& Self();
  /// The face every view opens through.
  static IAppFace& Instance() { return *Self().iFace; }

  /// Installs a face; an empty one puts the holder back.
  void AssembleAppFace(std::shared_ptr<IAppFace> appFace);
  /// Opens the view with the view manager.
  void Open(IView& view) override;

 private:
  AppFace() = default;

  IAppFace* iFace = this;
  std::shared_ptr<IAppFace> installed_;
};

}  // namespace WithdrawComponent
