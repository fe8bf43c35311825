#pragma once
// Nine-way alignment of text in its rect and of children in a layout group.
namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1 from the left.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0, 0.5 or 1 from the top.
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
