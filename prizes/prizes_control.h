#pragma once
// Times the flying bubble of the play screen: one bubble at a time, the first `time` seconds after
// the start call, each next one `duration` seconds after the last one ended. The countdown runs in
// real time on the view manager's object, so it survives scene loads. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "framework/core/clocker.h"
#include "framework/ui/base_control.h"
#include "prizes/prizes_model.h"
#include "prizes/ui/lucky_bubble_item.h"

namespace engine {
class Transform;
}

namespace PrizeGame {

/// Times the flying bubble (see the file's head).
class PrizesControl : public BaseControl<PrizesControl> {
 public:
  /// Start option that brings a bubble out at once even while a countdown runs.
  static constexpr int kOptionAtOnce = 2;

  /// Starts the cycle under `parent` (the play screen's root) with an interval of `time` seconds.
  void StartLuckyBubble(engine::Transform* parent, int time, int Option);
  /// Brings a bubble with a newly drawn piece out under `parent`, unless one is out.
  void CreateBubble(engine::Transform* parent);
  /// Each tick of the countdown; at zero a bubble comes out.
  void OnClocking(int time);
  /// The bubble ended: the next one comes `duration` seconds later.
  void ResetClock();
  /// Stops and restarts the bubble's flight.
  void PauseGame();
  void ResumeGame();
  bool IsPause() const { return isPause; }

  /// The bubble that is out, or nullptr.
  UI::LuckyBubbleItem* BubbleItem() const { return bubbleItem_.get(); }
  bool IsClocking() const { return _clocker && _clocker->IsClocking(); }
  int Duration() const { return duration; }
  /// Local wall-clock milliseconds when the control was made.
  std::int64_t InitTime() const { return initTime; }
  PrizesModel& model() const { return PrizesModel::Instance(); }

 protected:
  void Init() override;

 private:
  friend class BaseControl<PrizesControl>;
  PrizesControl() = default;
  void StartCountdown(int seconds);
  // A view manager made anew (the old one and the bubble under it are gone) hosts a fresh cycle.
  void FollowViewManager();

  std::unique_ptr<UI::LuckyBubbleItem> bubbleItem_;
  // The bubble that ended last, kept alive until the next one ends.
  std::unique_ptr<UI::LuckyBubbleItem> retired_;
  std::unique_ptr<Clocker> _clocker;
  engine::Ref<engine::Behaviour> clockHost_;
  engine::Ref<engine::Transform> parent;
  /// Seconds from the end of one bubble to the next.
  int duration = 0;
  /// Local wall-clock milliseconds when the control was made.
  std::int64_t initTime = 0;
  bool isPause = false;
};

}  // namespace PrizeGame
