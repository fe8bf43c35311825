/*
 * Opens a view by calling the view's own Open directly.
 */
#include "prizes/app_face.h"

#include "framework/ui/i_view.h"

namespace PrizeGame {

void AppFace::Open(IView& view) { view.Open(); }

}  // namespace PrizeGame
