/*
 * Connects a page point's toggle to the dialog, so that a change to on slides the gallery to this
 * point's index.
 */
#include "prizes/ui/point_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "prizes/ui/prizes_list_dialog.h"

namespace PrizeGame::UI {

PointItem::PointItem(engine::GameObject* rootObject, PrizesListDialog* dialog) : root(rootObject), parent(dialog) {}

void PointItem::Init() {
  if (!root) return;
  toggle = root->GetComponent<engine::Toggle>();
  if (!toggle) return;
  toggle->onValueChanged.AddListener([this](bool on) {
    // The index is read when the toggle fires, so a SetIndex after Init still counts.
    if (on) parent->GotoNextByIndex(index, false);
  });
}

void PointItem::IsOn() {
  if (toggle) toggle->SetIsOn(true);
}

void PointItem::SetActive(bool active) {
  if (root) root->SetActive(active);
}

void PointItem::DeleteMe() {
  if (root) engine::GameObject::Destroy(root.Get());
}

}  // namespace PrizeGame::UI
