/*
 * Turns an amount and its target into a fill and a label, and writes sprites and texts to widgets
 * that may be absent.
 */
#include "prizes/ui/prize_progress.h"

#include <algorithm>
#include <utility>

#include "engine/base/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/res_mgr.h"

namespace PrizeGame::UI {

// 5 of 20 gives 0.25 and 30 of 20 is held at 1. The test on need comes first, so a zero target is
// never divided by.
float ProgressFill(float have, float need) { return need > 0 ? std::clamp(have / need, 0.0f, 1.0f) : 0.0f; }

std::string ProgressText(float have, float need) { return engine::Format("{0:0.##}/{1:0.##}", have, need); }

void SetPuzzleSprite(engine::Image* image, std::string_view spriteName) {
  if (image) image->SetSprite(ResMgr::Instance().LoadSpriteWithAtlas(kPuzzleAtlas, spriteName));
}

void SetLabel(engine::Text* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace PrizeGame::UI
