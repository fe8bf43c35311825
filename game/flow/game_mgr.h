#pragma once
// The game's long-lived manager of everything around the puzzle that touches adverts, analytics and
// the side modules: the one road to a rewarded video, the paced interstitials, the offer-wall page,
// the advert milestones, the withdraw and prize-puzzle hooks and the currency texts. The first one
// stays across scene loads and carries the withdraw component's clock; a later copy removes its own
// object.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
}  // namespace engine
namespace WithdrawComponent {
class CardCfg;
class TaskCfg;
}  // namespace WithdrawComponent

class GameMgr : public engine::Behaviour {
 public:
  /// The live manager, or nullptr.
  static GameMgr* instance();

  /// What the manager tells the screens, set by whoever makes them; each may be left empty.
  struct ScreenHooks {
    /// Where the flying bubble crosses (the play screen), or nullptr before it is made.
    std::function<engine::Transform*()> bubbleParent;
    std::function<void()> balancesChanged;
    std::function<void()> withdrawProgressChanged;
  };
  static ScreenHooks screenHooks;

  /// Play counts (rewarded videos and interstitials together) that send an attribution milestone.
  std::vector<int> int_rewards{1, 3, 5, 7, 10, 15, 20, 30, 50, 100, 200, 500};

  /// Shows a rewarded video for the place `entrance` (its analytics tab); calls back with the
  /// success flag and the same as 1 or 0.
  void WatchVideo(std::function<void(bool success, int code)> callback, const std::string& entrance);
  /// The paced interstitial of option 1 to 4.
  void TryPlaySceneAds(int option, const std::string& tab);
  /// Asks for an interstitial now, counting and recording the answer.
  void ShowInterAd(const std::string& tab, std::function<void(bool)> callback);
  /// Opens the offer-wall page: the popup link, the video-replacement link or the static one.
  void H5AD(bool isPopup, bool isVideo);
  /// The game's part of a withdraw claim: the balances, the play screen, then option 4's pacing once
  /// the withdraw screen has closed.
  void GetTaskCallBack(const WithdrawComponent::CardCfg& cardCfg, const WithdrawComponent::TaskCfg& taskCfg);

  /// Sets the withdraw currency from the device country (kept when no currency row matches).
  static void RefreshLanguage();
  /// The currency symbol and the dollar value in local money, "0.##".
  static std::string GetCurrencyValue(double value);
  /// Dollars in local money.
  static double TurlyNeed(double need);
  /// The same as TurlyNeed.
  static double GetCurrencyValue_Float(double value);
  /// Dollars rounded so that their local money is whole hundredths, the precision the screens show,
  /// so that the amounts credited add up to the balance shown.
  static float RoundToShown(double dollars);

  /// The withdraw set-up: task progress, the claim hook, the submit re-check off.
  void W();
  /// The prize-puzzle set-up: the mystic piece and the reward callback.
  void P();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Adds one to the play count and sends its milestone event when it is one.
  void CountAdPlay();
  engine::Routine AfterClaim();

  int claimHandler_ = 0;
};

/// Registers the component for scenes.
void RegisterGameMgr();
