/*
 * Runs the prize screen, whose list, bubbles and wheel are built in Init and redrawn in OnShow. A
 * spin goes from ClickSpin through the video callback to StartSpin, then from the end of the turn
 * to SpinItem::SetSelected, and FinishSpin closes it after the piece is gained. From StartSpin to
 * FinishSpin isTurning is set, which blocks another spin, a refresh and the back button. The wheel
 * draws from spinRemainIds, and the cooldown is kept in the preferences, written at each clock
 * tick.
 */
#include "prizes/ui/puzzle_prizes_view.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_button.h"
#include "prizes/app_face.h"
#include "prizes/e_notice.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_prizes_prefs.h"
#include "prizes/puzzle_utils.h"
#include "prizes/ui/prize_progress.h"

namespace PrizeGame::UI {

namespace {

constexpr const char* kContent = "Panel/Scroll View/Viewport/Content";

std::string UnderContent(std::string_view path) { return std::string(kContent) + "/" + std::string(path); }

}  // namespace

void PuzzlePrizesView::OpenScreen() {
  if (const auto view = UIMgr::GetView<PuzzlePrizesView>()) AppFace::Instance().Open(*view);
}

void PuzzlePrizesView::Open(std::function<void()> closeCb) {
  const auto view = UIMgr::GetView<PuzzlePrizesView>();
  if (!view) return;
  view->_closeCallBack = std::move(closeCb);
  view->BaseView::Open();
}

std::string PuzzlePrizesView::CooldownText(int seconds) {
  // Negative seconds count as 0. 3599 reads 59m:59s and 3600 reads 60m:00s, as minutes are not
  // carried into hours.
  const int left = std::max(seconds, 0);
  return engine::Format("{0:D2}m:{1:D2}s", left / 60, left % 60);
}

void PuzzlePrizesView::Init() {
  std::weak_ptr<IView> weak = weak_from_this();
  // The button callbacks fetch the view through this weak lookup, so one that runs after the view
  // is gone gets null and does nothing.
  const auto self = [weak] { return std::static_pointer_cast<PuzzlePrizesView>(weak.lock()); };
  if (auto* back = Find<UIButton>("Panel/btn_back")) {
    back->OnClick([self](UIButton&) {
      if (auto view = self(); view && !view->isTurning) view->Close();
    });
  }
  spin = Find<engine::Transform>(UnderContent("spin/rewards"));
  btn_reffersh = Find<UIButton>(UnderContent("spin/btn_refresh"));
  btn_no_reffersh = Find<UIButton>(UnderContent("spin/btn_no_refresh"));
  lb_refresh = Find<engine::Text>(UnderContent("spin/btn_no_refresh/Text"));
  btn_spin = Find<UIButton>(UnderContent("spin/btn_spin"));
  puzzleContent = Find<engine::Transform>(UnderContent("prizes/Scroll View/Viewport/Content"));
  puzzleItemObj = Find(UnderContent("prizes/Scroll View/PrizesItem"));
  UIMgr::SetActive(puzzleItemObj.Get(), false);

  if (btn_reffersh) {
    btn_reffersh->OnClick([self](UIButton&) {
      if (auto view = self()) view->OnRefresh();
    });
  }
  // One handler serves both the spin button and the wheel itself, so a tap on either follows the
  // same path.
  const auto onSpin = [self](UIButton& button) {
    if (auto view = self()) view->ClickSpin(button);
  };
  if (btn_spin) btn_spin->OnClick(onSpin);
  if (auto* wheel = Find<UIButton>(UnderContent("spin/spin"))) wheel->OnClick(onSpin);

  _clocker = std::make_unique<Clocker>(UIMgr::Instance());
  InitPrizesList();
  InitPuzzleBubble();
  InitLuckySpin();
}

void PuzzlePrizesView::InitPrizesList() {
  const auto rows = ConfigMgr::Instance().GetAllConfig<Data::PuzzleCfg>();
  // Starts after the items already built, so a repeated call clones only what is lacking: with 4
  // items and 6 rows, rows 4 and 5 are added.
  for (size_t i = _puzzleItems.size(); i < rows.size(); ++i) {
    if (!puzzleItemObj || !puzzleContent) return;
    auto copy = engine::Instantiate(puzzleItemObj.Get(), puzzleContent.Get());
    if (!copy.Ok()) return;
    (*copy)->SetActive(true);
    _puzzleItems.push_back(std::make_unique<PuzzleItem>(*copy, rows[i]->key));
    _puzzleItems.back()->Init();
  }
  for (size_t i = rows.size(); i < _puzzleItems.size(); ++i) _puzzleItems[i]->SetActive(false);
}

void PuzzlePrizesView::InitPuzzleBubble() {
  // The object names count from 1 and the list from 0, so BubbleItem1 is entry 0. An entry is
  // added for each number, which keeps positions in step with the model's offers.
  for (int i = 1; i <= PrizesModel::PrizesNumber; ++i) {
    engine::GameObject* bubble = Find(UnderContent(engine::Format("bubble/BubbleItem{0}", i)));
    _bubbleItems.push_back(std::make_unique<BubbleItem>(bubble, this, nullptr));
    _bubbleItems.back()->Init();
  }
}

void PuzzlePrizesView::InitLuckySpin() {
  // item3 becomes entry 2, the same numbering that spinRemainIds and rewardIndex use.
  for (int i = 1; i <= PrizesModel::PrizesNumber; ++i) {
    engine::GameObject* slot = Find(UnderContent(engine::Format("spin/rewards/item{0}", i)));
    _spinItems.push_back(std::make_unique<SpinItem>(slot, this));
    _spinItems.back()->Init();
  }
}

void PuzzlePrizesView::OnLanguage() {
  SetLabel(Find<engine::Text>(UnderContent("spin/btn_spin/Text")), PuzzleUtils::GetMessage(1));
  SetLabel(Find<engine::Text>(UnderContent("spin/btn_refresh/Text")), PuzzleUtils::GetMessage(2));
}

void PuzzlePrizesView::OnShow() {
  UpdatePrizesList();
  UpdatePuzzleBubble();
  UpdateLuckySpin();
  PrizesModel::Instance().RegisterDataUpdate(shared_from_this());
  // A time above 0 means a cooldown is still open, and the countdown goes on from that value.
  // Otherwise the free refresh is offered straight away.
  if (PuzzlePrizesPrefs::Instance().LastRefreshTime() <= 0) {
    SetRefreshState(false);
  } else {
    SetRefreshState(true);
    StartClocker();
  }
}

void PuzzlePrizesView::UpdateData(int code) {
  if (code == static_cast<int>(ENotice::UpdatePuzzleList)) UpdatePrizesList();
}

void PuzzlePrizesView::UpdatePrizesList() {
  for (const auto& item : _puzzleItems) item->UpdateItem();
}

void PuzzlePrizesView::UpdatePuzzleBubble() {
  const PuzzleInfoList offers = PrizesModel::Instance().GetBubbleInfos();
  for (size_t i = 0; i < _bubbleItems.size(); ++i) {
    // The offers may be fewer than the bubbles or contain empty places; both cases hide the
    // bubble.
    if (i >= offers.size() || !offers[i]) {
      _bubbleItems[i]->SetActive(false);
      continue;
    }
    _bubbleItems[i]->SetActive(true);
    _bubbleItems[i]->UpdateItem(offers[i], static_cast<int>(i), true);
    if (offers[i]->IsGained) _bubbleItems[i]->RandomNewPuzzle();
  }
}

void PuzzlePrizesView::UpdateLuckySpin() {
  const PuzzleInfoList slots = PrizesModel::Instance().GetSpinInfos();
  for (size_t i = 0; i < _spinItems.size(); ++i) {
    if (i >= slots.size() || !slots[i]) {
      _spinItems[i]->SetActive(false);
      continue;
    }
    _spinItems[i]->SetActive(true);
    _spinItems[i]->UpdateItem(slots[i], true);
    const int slot = static_cast<int>(i);
    // The search keeps a slot from being listed twice, so showing the screen again does not raise
    // its chance. With 1 and 4 still listed and 1, 3 and 4 not gained, only 3 is added.
    if (!slots[i]->IsGained && std::find(spinRemainIds.begin(), spinRemainIds.end(), slot) == spinRemainIds.end()) {
      spinRemainIds.push_back(slot);
    }
  }
  // The order decides the coming wins, since StartSpin takes the front entry. Slots left from
  // earlier are shuffled along with the new ones.
  PuzzleUtils::Shuffle(spinRemainIds);
}

// The two buttons share one state: the one with the countdown shows during the cooldown, the free
// one outside it.
void PuzzlePrizesView::SetRefreshState(bool isCD) {
  UIMgr::SetActive(btn_no_reffersh ? btn_no_reffersh->gameObject() : nullptr, isCD);
  UIMgr::SetActive(btn_reffersh ? btn_reffersh->gameObject() : nullptr, !isCD);
}

void PuzzlePrizesView::StartClocker() {
  const int left = PuzzlePrizesPrefs::Instance().LastRefreshTime();
  SetLabel(lb_refresh.Get(), CooldownText(left));
  // A running clock is left alone, so showing the screen again during the cooldown does not start
  // a second one. The label has already been set above and need not wait for a tick.
  if (!_clocker || _clocker->IsClocking()) return;
  std::weak_ptr<IView> weak = weak_from_this();
  _clocker->StartRealTimeClocker(
      [weak](int time) {
        if (auto view = std::static_pointer_cast<PuzzlePrizesView>(weak.lock())) view->OnClocking(time);
      },
      left);
}

void PuzzlePrizesView::OnClocking(int time) {
  SetLabel(lb_refresh.Get(), CooldownText(time));
  // Storing each tick lets a later OnShow continue from the last value. The tick at 0 stores 0 and
  // brings the free button back.
  PuzzlePrizesPrefs::Instance().SetLastRefreshTime(time);
  if (time <= 0) SetRefreshState(false);
}

void PuzzlePrizesView::OnRefresh() {
  if (isTurning) return;
  // Has to be stored before StartClocker, which takes its starting value from the preferences.
  PuzzlePrizesPrefs::Instance().SetLastRefreshTime(PrizesModel::RefershCD);
  if (spin) spin->SetLocalEulerAngles(glm::vec3(0));
  // The model is refreshed before UpdateLuckySpin, which reads the slots from it and puts those
  // not gained into the draw.
  PrizesModel::Instance().RefreshSpinInfos(false);
  UpdateLuckySpin();
  SetRefreshState(true);
  StartClocker();
}

void PuzzlePrizesView::ClickSpin(UIButton& /*btn*/) {
  if (isTurning) return;
  std::weak_ptr<IView> weak = weak_from_this();
  Common::AppFace::Instance().WatchVideo(
      [weak](bool success) {
        auto view = std::static_pointer_cast<PuzzlePrizesView>(weak.lock());
        // The conditions are tested now because the video ends long after the tap: by then the
        // view may be gone, a spin may have begun or the list may be empty.
        if (!success || !view || view->spinRemainIds.empty() || view->isTurning) return;
        view->StartSpin();
      },
      "puzzle_spin", "");
}

void PuzzlePrizesView::StartSpin() {
  if (spinRemainIds.empty()) return;
  isTurning = true;
  // The winner is fixed before the wheel moves; the turn only leads to it. Erasing it here keeps
  // later spins from drawing the same slot.
  rewardIndex = spinRemainIds.front();
  spinRemainIds.erase(spinRemainIds.begin());
  if (!spin) return;
  const glm::vec3 angles = spin->localEulerAngles();
  // Slot 2 gives 2 * 60 + 1080 = 1200 degrees: from a wheel at 0, three full turns and 120 degrees
  // more.
  const float target = static_cast<float>(rewardIndex * Spin_Rotate + kSpinTurns);
  std::weak_ptr<IView> weak = weak_from_this();
  engine::TweenLocalRotate(spin.Get(), {angles.x, angles.y, target}, kSpinSeconds, engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::InOutQuart)
      .OnComplete([weak] {
        // The end of the turn does not end the spin. The slot offers its piece first, and
        // isTurning stays set until FinishSpin.
        auto view = std::static_pointer_cast<PuzzlePrizesView>(weak.lock());
        if (view && view->rewardIndex < static_cast<int>(view->_spinItems.size())) {
          view->_spinItems[static_cast<size_t>(view->rewardIndex)]->SetSelected();
        }
      });
}

void PuzzlePrizesView::FinishSpin() {
  rewardIndex = 0;
  isTurning = false;
  // While slots remain, the wheel rests where it stopped. After the last one it goes back to 0 and
  // the slots are refreshed, which fills the draw list again without touching the cooldown.
  if (!spinRemainIds.empty()) return;
  if (spin) spin->SetLocalEulerAngles(glm::vec3(0));
  PrizesModel::Instance().RefreshSpinInfos(false);
  UpdateLuckySpin();
}

void PuzzlePrizesView::OnClose() {
  // Pairs with the registration in OnShow, so list notices are received only between showing and
  // closing.
  PrizesModel::Instance().UnRegisterDataUpdate(shared_from_this());
  if (_closeCallBack) _closeCallBack();
}

void PuzzlePrizesView::OnDestroy() {
  for (const auto& item : _puzzleItems) item->DeleteMe();
}

}  // namespace PrizeGame::UI
