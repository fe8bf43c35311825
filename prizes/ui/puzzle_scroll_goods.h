#pragma once
// Turns a horizontal drag on the prize dialog's gallery into a page change: a drag to the right
// shows the previous picture, to the left the next. Moves during the drag do nothing.
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace PrizeGame::UI {

class PrizesListDialog;

/// Turns a horizontal drag on the prize gallery into a page change.
class PuzzleScrollGoods : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  void Start() override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& /*data*/) override {}
  void OnEndDrag(engine::PointerEventData& data) override;

  /// The dialog; taken from the view manager when the component starts without one.
  PrizesListDialog* parent = nullptr;

 private:
  /// The pointer's x when the drag began.
  float posX = 0;
};

}  // namespace PrizeGame::UI
