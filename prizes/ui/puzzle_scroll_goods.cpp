/*
 * Compares the pointer's x at both ends of a drag and moves the gallery one page by the sign,
 * however long the drag was.
 */
#include "prizes/ui/puzzle_scroll_goods.h"

#include "engine/ui/event_data.h"
#include "framework/ui/ui_mgr.h"
#include "prizes/ui/prizes_list_dialog.h"

namespace PrizeGame::UI {

void PuzzleScrollGoods::Start() {
  if (!parent) parent = UIMgr::GetView<PrizesListDialog>().get();
}

void PuzzleScrollGoods::OnBeginDrag(engine::PointerEventData& data) { posX = data.position.x; }

void PuzzleScrollGoods::OnEndDrag(engine::PointerEventData& data) {
  if (!parent) return;
  const float distance = data.position.x - posX;
  // A drag from 100 to 160 gives +60 and steps back; 0 changes nothing. GotoNextByIndex ignores a
  // step past either end.
  if (distance > 0) parent->GotoNextByIndex(parent->shownIndex() - 1, false);
  if (distance < 0) parent->GotoNextByIndex(parent->shownIndex() + 1, false);
}

}  // namespace PrizeGame::UI
