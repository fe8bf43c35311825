/*
 * Runs the bubble cycle as a loop. A start call either creates a bubble or begins a countdown, the
 * countdown's end creates the bubble, and ResetClock, called by the bubble as it ends, begins the
 * next countdown.
 */
#include "prizes/prizes_control.h"

#include "engine/base/wall_clock.h"
#include "framework/ui/ui_mgr.h"

namespace PrizeGame {

void PrizesControl::Init() {
  model().ReadPuzzlePrizesModel();
  FollowViewManager();
  initTime = engine::WallClock::NowLocal();
}

void PrizesControl::FollowViewManager() {
  UIMgr* host = UIMgr::Instance();
  if (_clocker && clockHost_.Get() == host) return;
  clockHost_ = host;
  _clocker = std::make_unique<Clocker>(host);
  bubbleItem_.reset();
  retired_.reset();
}

void PrizesControl::StartLuckyBubble(engine::Transform* parentTransform, int time, int Option) {
  FollowViewManager();
  parent = parentTransform;
  duration = time;
  const std::int64_t elapsedSeconds = (engine::WallClock::NowLocal() - initTime) / 1000;
  // The time counts from Init, not from the last bubble: with time 30, a call 12 s after Init
  // starts a full 30 s countdown, while one at 45 s with no countdown running creates the bubble
  // at once.
  if (elapsedSeconds >= time && (Option == kOptionAtOnce || !IsClocking()) && !bubbleItem_) {
    CreateBubble(parentTransform);
    return;
  }
  if (IsClocking()) return;
  StartCountdown(time);
}

void PrizesControl::StartCountdown(int seconds) {
  if (!_clocker) return;
  _clocker->StartRealTimeClocker([this](int left) { OnClocking(left); }, seconds);
}

void PrizesControl::OnClocking(int time) {
  if (time <= 0) CreateBubble(parent.Get());
}

void PrizesControl::CreateBubble(engine::Transform* parentTransform) {
  parent = parentTransform;
  if (bubbleItem_) return;
  if (IsClocking()) _clocker->StopClocker();
  // The clock is already stopped here, so without a parent neither bubble nor countdown remains
  // until the next start call.
  if (!parentTransform) return;
  model().bubbleInfo = model().RandomOncePuzzle(0, 0, false);
  bubbleItem_ = std::make_unique<UI::LuckyBubbleItem>(parentTransform, model().bubbleInfo);
}

void PrizesControl::ResetClock() {
  // The bubble that ends calls this from inside itself: it is kept until the next one ends.
  retired_ = std::move(bubbleItem_);
  if (IsClocking()) _clocker->StopClocker();
  StartCountdown(duration);
}

void PrizesControl::PauseGame() {
  isPause = true;
  if (bubbleItem_) bubbleItem_->SetTimeScale(0);
}

void PrizesControl::ResumeGame() {
  isPause = false;
  if (bubbleItem_) bubbleItem_->SetTimeScale(1);
}

}  // namespace PrizeGame
