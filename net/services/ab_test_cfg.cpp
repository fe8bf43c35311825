#include "net/services/ab_test_cfg.h"

#include "net/core/app_face.h"

namespace NetLayer {

void AbTestCfg::OnComplete() { Data = !data1.empty() && AppFace::Instance().GetUserFrom() > 0 ? data1 : data0; }

}  // namespace NetLayer
