/*
 * Runs a star rating dialog, a guide dialog with just a close button, and a short wait that leads
 * to the offer-wall page. Button and timer callbacks hold weak pointers, so a pending one neither
 * keeps its view alive nor reaches a destroyed one. The rating dialog clears its stars and counts
 * the showing when it opens, and submit and close both report against that count.
 */
#include "game/flow/utils.h"
#include "game/screens/small_views.h"

#include "engine/core/game_object.h"
#include "framework/core/kiln2_platform.h"
#include "framework/ui/toast.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "game/data/game_prefs.h"
#include "game/flow/game_mgr.h"

namespace {

constexpr int kStarCount = 5;

}  // namespace

void UIRateUs::Init() {
  const std::weak_ptr<UIRateUs> self = std::static_pointer_cast<UIRateUs>(shared_from_this());
  if (auto* b = Find<UIButton>("Panel/Bg/CloseBt")) b->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->CloseBtClick();
    });
  if (auto* b = Find<UIButton>("Panel/Bg/SubmitBt")) b->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->SubmitClick();
    });
  for (int i = 0; i < kStarCount; ++i) {
    const std::string n = std::to_string(i);
    if (auto* b = Find<UIButton>("Panel/Bg/Star/Star (" + n + ")")) b->OnClick([self, i](UIButton&) {
        if (auto view = self.lock()) view->StarClick(i);
      });
    stars.emplace_back(Find("Panel/Bg/Star/StarImg (" + n + ")"));
  }
}

void UIRateUs::OnShow() {
  GamePrefs& prefs = GamePrefs::Instance();
  prefs.SetUIRateOpenCount(prefs.UIRateOpenCount() + 1);
  // The view is reused between showings, so the last rating and its lit stars are cleared here.
  star = 0;
  for (auto& image : stars) UIMgr::SetActive(image.Get(), false);
  prefs.SetUIRateUsOpenCount(prefs.UIRateUsOpenCount() + 1);
  Utils::Upload("rate_show", std::to_string(prefs.UIRateUsOpenCount()), "", "", "");
}

// Tapping i = 2 gives a rating of 3 and lights images 0 to 2; a later lower tap turns the higher
// ones off again.
void UIRateUs::StarClick(int i) {
  star = i + 1;
  for (int k = 0; k < static_cast<int>(stars.size()); ++k) UIMgr::SetActive(stars[static_cast<size_t>(k)].Get(), k <= i);
}

void UIRateUs::SubmitClick() {
  GamePrefs& prefs = GamePrefs::Instance();
  // Only the full rating opens the store page and sets the stored flag; lower ones go straight to
  // the thanks toast.
  if (star == kStarCount) {
    Kiln2Platform::OpenComment();
    prefs.SetUIRateIsOk(true);
  }
  if (auto toast = UIMgr::GetView<Toast>()) toast->Open(std::string("rate_thanks"));
  Utils::Upload("rate_submit", std::to_string(prefs.UIRateUsOpenCount()), std::to_string(star) + "star", "", "");
  Close();
}

void UIRateUs::CloseBtClick() {
  Utils::Upload("rate_submit", std::to_string(GamePrefs::Instance().UIRateUsOpenCount()), "close", "", "");
  Close();
}

void UIGuide::Init() {
  const std::weak_ptr<UIGuide> self = std::static_pointer_cast<UIGuide>(shared_from_this());
  if (auto* b = Find<UIButton>("Panel/CloseBt")) b->OnClick([self](UIButton&) {
      if (auto view = self.lock()) view->Close();
    });
}

void UIH5Wait::OnShow() {
  const std::weak_ptr<UIH5Wait> self = std::static_pointer_cast<UIH5Wait>(shared_from_this());
  WaitForSeconds(kWaitSeconds, [self] {
    // The page is requested even if the view is gone by now; only closing needs it.
    if (GameMgr* mgr = GameMgr::instance()) mgr->H5AD(true, false);
    if (auto view = self.lock()) view->Close();
  });
}
