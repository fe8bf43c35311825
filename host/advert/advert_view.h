#pragma once
// A full-screen advert as the simulated networks show it: "Advert", the serving network's name, a
// countdown and a close button, over everything else. It runs on real (unscaled) time, since games
// often stop their clock while an advert is up. When the countdown ends a rewarded advert grants its
// reward (when the profile lets it); headless runs then close it by themselves, a window waits for
// the close button. Closing a rewarded advert early forfeits the reward. A tap elsewhere on it counts
// as a click. While any advert is up, input belongs to it: its canvas lies over every other and its
// surface takes every tap, and IsInputBlocked() tells input readers outside the UI.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "host/advert/advert_layout.h"

namespace host {

enum class AdvertKind { Interstitial, Rewarded, AppOpen };

/// What to show and whom to tell; the callbacks run on the main thread.
struct AdvertShow {
  AdvertKind kind = AdvertKind::Interstitial;
  std::string network;
  double seconds = 5;
  /// A rewarded advert watched to its end grants its reward.
  bool grantsReward = true;
  std::function<void()> onDisplayed;
  std::function<void()> onClicked;
  std::function<void()> onRewarded;
  std::function<void()> onClosed;
};

class AdvertView : public engine::Behaviour {
 public:
  /// Fills the view and builds its drawing, before its first frame.
  void Setup(AdvertShow show);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The close button: closes at once.
  void PressClose();
  /// A tap on the advert itself.
  void PressAdvert();
  /// Forgets the callbacks (the host is ending) and closes without telling anyone.
  void Detach();

  AdvertKind kind() const { return show_.kind; }
  const std::string& network() const { return show_.network; }
  double secondsLeft() const { return secondsLeft_; }
  /// The whole seconds the countdown shows.
  int countdown() const;
  bool finished() const { return secondsLeft_ <= 0; }
  bool rewardGranted() const { return rewarded_; }
  bool closed() const { return closed_; }

  /// True while an advert is on screen.
  static bool IsInputBlocked();

 private:
  void Close();
  void ShowCountdown();

  AdvertShow show_;
  AdvertLayout layout_;
  double secondsLeft_ = 0;
  bool counted_ = false;
  bool rewarded_ = false;
  bool closed_ = false;
};

}  // namespace host
