#pragma once
// The prize puzzle's face onto its host: its views open through it.
#include "framework/ui/view_open_face.h"

namespace PrizeGame {

using IAppFace = Common::IViewOpenFace;
using AppFace = Common::ViewOpenFace<struct PrizeViews>;

}  // namespace PrizeGame
