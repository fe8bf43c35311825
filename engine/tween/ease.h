#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to its eased progress. Every ease maps 0 to 0
// and 1 to 1; the back eases overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InBack, OutBack, InOutBack,
  InSine, OutSine, InOutSine,
};

/// The eased progress for linear progress t in [0, 1].
float ApplyEase(Ease ease, float t);

}  // namespace engine
