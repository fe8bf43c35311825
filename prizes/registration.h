#pragma once

namespace PrizeGame {

/// Registers the prize puzzle's scene types for templates and scenes.
void RegisterPrizeComponents();

}  // namespace PrizeGame
