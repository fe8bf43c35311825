/*
 * Ties the type PuzzleScrollGoods to the string of the same name in the component registry.
 */
#include "prizes/registration.h"

#include "engine/core/component_registry.h"
#include "prizes/ui/puzzle_scroll_goods.h"

namespace PrizeGame {

void RegisterPrizeComponents() { engine::ComponentRegistry::Register<UI::PuzzleScrollGoods>("PuzzleScrollGoods"); }

}  // namespace PrizeGame
