#include "game/screens/script_views.h"

#include <functional>
#include <map>

#include "framework/ui/ui_mgr.h"
#include "game/screens/small_views.h"
#include "game/screens/ui_chest_win.h"
#include "game/screens/ui_newbie_reward.h"
#include "game/screens/ui_setting.h"
#include "game/screens/ui_shop.h"
#include "game/screens/ui_test.h"
#include "game/screens/ui_win.h"

namespace {

template <class T>
std::function<void()> Plain() {
  return [] {
    if (auto view = UIMgr::GetView<T>()) view->Open();
  };
}

}  // namespace

bool OpenViewByName(const std::string& name) {
  static const std::map<std::string, std::function<void()>> kViews = {
      {"UITest", Plain<UITest>()},
      {"UIRateUs", Plain<UIRateUs>()},
      {"UIGuide", Plain<UIGuide>()},
      {"UIH5Wait", Plain<UIH5Wait>()},
      {"UIChestWin", Plain<UIChestWin>()},
      {"UINewbieReward", Plain<UINewbieReward>()},
      {"UIShop", Plain<UIShop>()},
      {"UISetting", Plain<UISetting>()},
      {"UIWin", [] { if (auto v = UIMgr::GetView<UIWin>()) v->Open(false); }},
      {"UIWinLevel", [] { if (auto v = UIMgr::GetView<UIWinLevel>()) v->Open(true); }},
  };
  auto found = kViews.find(name);
  if (found == kViews.end() || !UIMgr::Instance()) return false;
  found->second();
  return true;
}
