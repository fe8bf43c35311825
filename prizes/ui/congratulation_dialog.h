#pragma once
// The dialog that shows a piece the player is about to take, with the prize's progress: claimed
// for free or after a rewarded video, or declined. The caller learns the result once, through its
// callback: success with the fill's duration, or failure with 0.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "framework/ui/dialog.h"
#include "prizes/puzzle_info.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIButton;

namespace PrizeGame::UI {

/// The dialog that shows a piece about to be taken, with the prize's progress.
class CongratulationDialog : public Dialog {
 public:
  /// (seconds the fill takes, whether the piece was taken).
  using ResultCallback = std::function<void(float duration, bool success)>;

  std::string Path() const override { return "UI/PuzzlePrizes/CongratulationDialog"; }
  /// On the prize screen's layer, above it.
  EViewType ViewType() const override { return EViewType::Middle; }
  int order() const override { return 20; }
  void AdjustSafeArea() override {}

  using BaseView::Open;
  /// Shows the piece; with needAds the claim asks for a rewarded video of placement `tab`.
  static void Open(std::shared_ptr<PuzzleInfo> puzzleInfo, ResultCallback callback, bool needAds, std::string tab,
                   std::function<void()> closeCallback);

  void Init() override;
  void OnLanguage() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override {}

  /// Fills the bar to have / need: at once with init, else in `duration` and then closes.
  void setProgress(float have, float need, bool init);
  void OnClaim(UIButton& button);
  void OnThanks();

  const std::shared_ptr<PuzzleInfo>& shownPiece() const { return puzzleInfo; }

 private:
  void Claim();

  engine::Ref<engine::Text> name, lb_rate;
  engine::Ref<engine::Image> progress, icon;
  engine::Ref<UIButton> btn_claim, btn_claim_ad, btn_thanks;
  std::shared_ptr<PuzzleInfo> puzzleInfo;
  bool needADs = false;
  ResultCallback callBack;
  std::function<void()> closeCallback;
  /// Video placement of the claim with video.
  std::string tab;
  /// Seconds the bar takes to fill after a claim.
  float duration = 0.5f;
  /// The result of this opening has been reported; a second tap reports nothing.
  bool answered = false;
  engine::Tween fillTween;
};

}  // namespace PrizeGame::UI
