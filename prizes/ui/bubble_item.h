#pragma once
// One of the six bubbles of the prize screen: it bobs while it offers a piece, gives the piece for
// a rewarded video through the congratulation dialog, then shrinks and pops in with a new offer.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "prizes/puzzle_info.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace PrizeGame::UI {

class PuzzlePrizesView;

class BubbleItem {
 public:
  BubbleItem(engine::GameObject* root, PuzzlePrizesView* parent, std::shared_ptr<PuzzleInfo> goodsInfo)
      : root(root), goodsInfo(std::move(goodsInfo)), parent(parent) {}

  void Init();
  /// Shows the offer at bubble `index`; with play it pops in first.
  void UpdateItem(std::shared_ptr<PuzzleInfo> offer, int offerIndex, bool play);
  void Show();
  void PlayAnimation();
  /// After `duration` seconds the bubble shrinks away and comes back with a new offer.
  void Close(float duration);
  void SetActive(bool active);
  /// After the claim dialog: a taken piece goes into the bag and is stored at once.
  void GainPuzzle(float duration, bool success);
  /// Replaces the offer with a new draw and pops in again.
  void RandomNewPuzzle();
  /// The collect button: a rewarded video, then the dialog.
  void OnCollect();

  const std::shared_ptr<PuzzleInfo>& offer() const { return goodsInfo; }

 private:
  engine::Ref<engine::GameObject> root;
  /// The piece frame, shown for pieces that are not mystic.
  engine::Ref<engine::GameObject> puzzle;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> collectText;
  bool inited = false;
  std::shared_ptr<PuzzleInfo> goodsInfo;
  /// The piece given when the offer is taken: the offer, or what a mystic offer turned into.
  std::shared_ptr<PuzzleInfo> rewardInfo;
  int index = 0;
  glm::vec3 startPos{0};
  /// The bobbing direction, 1 or -1.
  int flag = 1;
  /// The screen, which the view manager keeps for the run.
  PuzzlePrizesView* parent;
  bool isPlaying = false;
  engine::Sequence popTween, bobTween;
};

}  // namespace PrizeGame::UI
