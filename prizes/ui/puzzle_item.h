#pragma once
// One prize of the prize screen's list: its icon (a tap opens the prize's detail), name and
// progress towards its target.
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace PrizeGame::UI {

class PuzzleItem {
 public:
  PuzzleItem(engine::GameObject* root, int goodsId) : root(root), goodsId(goodsId) {}

  void Init();
  void UpdateItem();
  void setProgress(float have, float need);
  void SetActive(bool active);
  void DeleteMe();

  /// The goods id of the prize.
  int goods() const { return goodsId; }
  /// The fill shown, 0 to 1.
  float shownFill() const { return rateNum; }

 private:
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Image> icon, progress;
  engine::Ref<engine::Text> name, rate;
  bool inited = false;
  int goodsId = 0;
  /// The bag amount last shown.
  float goodsNum = 0;
  float rateNum = 0;
};

}  // namespace PrizeGame::UI
