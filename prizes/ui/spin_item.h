#pragma once
// One slot of the prize screen's spin wheel: the piece it offers and, once won, the taken mark.
#include <memory>

#include "engine/core/ref.h"
#include "prizes/puzzle_info.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace PrizeGame::UI {

class PuzzlePrizesView;

class SpinItem {
 public:
  SpinItem(engine::GameObject* root, PuzzlePrizesView* parent) : root(root), parent(parent) {}

  void Init();
  void UpdateItem(std::shared_ptr<PuzzleInfo> slot, bool play);
  void Show();
  void SetActive(bool active);
  /// The wheel stopped on this slot: the dialog offers its piece.
  void SetSelected();
  /// After the claim dialog: the won piece goes into the bag, is stored at once, and the spin ends.
  void GainPuzzle(float duration, bool success);

  const std::shared_ptr<PuzzleInfo>& slot() const { return goodsInfo; }
  /// Whether the taken mark shows.
  bool markShown() const;

 private:
  engine::Ref<engine::GameObject> root;
  /// The taken mark.
  engine::Ref<engine::GameObject> choice;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> name;
  bool inited = false;
  std::shared_ptr<PuzzleInfo> goodsInfo;
  std::shared_ptr<PuzzleInfo> rewardInfo;
  /// The screen, which the view manager keeps for the run.
  PuzzlePrizesView* parent;
};

}  // namespace PrizeGame::UI
