/*
 * Maps class names to pairs of open and close actions, and runs the one asked for. Plain builds
 * the pair for views that open without arguments, and ResultScreen swaps in an opener that passes
 * the win flag.
 */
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

struct Entry {
  std::function<void()> open;
  std::function<void()> close;
};

template <class T>
Entry Plain() {
  return {[] {
            if (auto view = UIMgr::GetView<T>()) view->Open();
          },
          [] {
            if (auto view = UIMgr::GetView<T>()) view->Close();
          }};
}

template <class T>
Entry ResultScreen(bool isWin) {
  // Starts from the plain pair to reuse its close action; only the opener differs.
  Entry entry = Plain<T>();
  entry.open = [isWin] {
    if (auto view = UIMgr::GetView<T>()) view->Open(isWin);
  };
  return entry;
}

}  // namespace

bool OpenViewByName(const std::string& name, bool open) {
  // The table is built once, on the first call. Views are looked up only when an action runs, so
  // building it needs no view manager.
  static const std::map<std::string, Entry> kViews = {
      {"UITest", Plain<UITest>()},
      {"UIRateUs", Plain<UIRateUs>()},
      {"UIGuide", Plain<UIGuide>()},
      {"UIH5Wait", Plain<UIH5Wait>()},
      {"UIChestWin", Plain<UIChestWin>()},
      {"UINewbieReward", Plain<UINewbieReward>()},
      {"UIShop", Plain<UIShop>()},
      {"UISetting", Plain<UISetting>()},
      {"UIWin", ResultScreen<UIWin>(false)},
      {"UIWinLevel", ResultScreen<UIWinLevel>(true)},
  };
  auto found = kViews.find(name);
  if (found == kViews.end() || !UIMgr::Instance()) return false;
  (open ? found->second.open : found->second.close)();
  // Reports that the name is known and a manager runs; the action does nothing if GetView finds no
  // view.
  return true;
}
