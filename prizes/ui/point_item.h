#pragma once
// One page point of the prize dialog's gallery: a toggle that shows its picture when switched on.
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace PrizeGame::UI {

class PrizesListDialog;

/// One page point of the prize dialog's gallery.
class PointItem {
 public:
  PointItem(engine::GameObject* root, PrizesListDialog* parent);

  void Init();
  void SetIndex(int value) { index = value; }
  /// Switches the toggle on.
  void IsOn();
  void SetActive(bool active);
  void DeleteMe();

 private:
  engine::Ref<engine::GameObject> root;
  /// The dialog, which the view manager keeps for the run.
  PrizesListDialog* parent;
  engine::Ref<engine::Toggle> toggle;
  int index = 0;
};

}  // namespace PrizeGame::UI
