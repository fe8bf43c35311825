/*
 * Gives ErrorToast its default display, the framework's Toast view; the text is dropped when
 * GetView returns none.
 */
#include "net_extra/common/error_toast.h"

#include "framework/ui/toast.h"
#include "framework/ui/ui_mgr.h"

namespace NetLayer::Extra {

std::function<void(const std::string&)> ErrorToast::show = [](const std::string& text) {
  if (std::shared_ptr<Toast> toast = UIMgr::GetView<Toast>()) toast->OpenMsg(text);
};

}  // namespace NetLayer::Extra
