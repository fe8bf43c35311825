#pragma once
// A bottle's layers as plain data: four colour slots (palette indices, bottom first) and the layer
// count, with the top run the pour rule and the tilt read. The bottle component and the board's
// rules work on this; nothing here draws or animates.
#include <array>

struct BottleSlots {
  static constexpr int kSlots = 4;

  /// Colour slots, bottom first; slots at and above the count keep whatever was written last.
  std::array<int, kSlots> colorIndexs{0, 0, 0, 0};
  /// Layers held, 0 to 4.
  int numberOfColorsInBottle = kSlots;
  /// Colour of the top layer.
  int topColorIndex = 0;
  /// How many layers from the top down share the top colour.
  int numberOfColorLayers = 1;
  /// Entry of the tilt angles for the pour under way: 3 minus the layers that stay behind.
  int rotationIndex = 0;

  /// Recomputes the top colour, the top run and the tilt entry; an empty bottle keeps its values.
  void UpdateTopColorValues();
  /// The tilt entry for a pour of at most `num` layers.
  void CalculateRotationIndex(int num);
  /// Four layers, all of one colour.
  bool PD_IsFull() const;
  /// Empty or full.
  bool PD_IsFinish() const;
  /// Empty, or not holding four layers and showing `colorToCheck` on top.
  bool FillBottleCheck(int colorToCheck) const;
  /// In a mystery level: the slot is a layer below the top run, so it stays covered.
  bool IsCoveredInMystery(int index) const;
};
