#include "withdraw/app_face.h"

#include "framework/ui/i_view.h"

namespace WithdrawComponent {

void AppFace::Open(IView& view) { view.Open(); }

}  // namespace WithdrawComponent
