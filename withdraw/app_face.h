#pragma once
// The withdraw component's face onto its host: its views open through it.
#include "framework/ui/view_open_face.h"

namespace WithdrawComponent {

using IAppFace = Common::IViewOpenFace;
using AppFace = Common::ViewOpenFace<struct WithdrawViews>;

}  // namespace WithdrawComponent
