#include "withdraw/app_face.h"

#include "framework/ui/i_view.h"

namespace WithdrawComponent {

AppFace& AppFace::Self() {
  static AppFace self;
  return self;
}

void AppFace::AssembleAppFace(std::shared_ptr<IAppFace> appFace) {
  installed_ = std::move(appFace);
  iFace = installed_ ? installed_.get() : this;
}

void AppFace::Open(IView& view) { view.Open(); }

}  // namespace WithdrawComponent
