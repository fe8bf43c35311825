#pragma once
// Shown instead of the prize screen while the prize puzzle is locked: a tips text and how far the
// player's value is from the value that unlocks it.
#include <string>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace PrizeGame::UI {

/// Shown instead of the prize screen while the prize puzzle is locked.
class UnlockDialog : public Dialog {
 public:
  std::string Path() const override { return "UI/PuzzlePrizes/UnlockDialog"; }

  using BaseView::Open;
  static void Open(float have, float need, std::string tips);

  void Init() override;
  void OnShow() override;
  void OnClose() override {}
  void OnDestroy() override {}
  void setProgress(float have, float need);

 private:
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Text> lb_rate;
  float have = 0;
  /// The value that unlocks the prize puzzle.
  float condition = 0;
  std::string tips;
};

}  // namespace PrizeGame::UI
