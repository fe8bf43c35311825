#pragma once
// An invisible graphic that still takes raycasts: it builds an empty mesh. Dialogs use it to take
// every touch while they close; the touch filter catches the pointer with it.
#include "engine/ui/graphic.h"

/// An invisible graphic that still takes raycasts.
class UIBlank : public engine::MaskableGraphic {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};
