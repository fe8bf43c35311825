#pragma once
// The prize puzzle's notice ids.

namespace PrizeGame {

/// The prize puzzle's notice ids.
enum class ENotice : int {
  /// The model's data-update code to its views after every change of the bag.
  UpdatePuzzleList = 1001,
  /// Sent on the notice bus (no payload) when the player declines a piece.
  PassPuzzleReward = 1002,
};

}  // namespace PrizeGame
