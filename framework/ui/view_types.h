#pragma once
// The layers views are shown on and the states a registered view can be in.

/// The layer a view is shown on; layers stack in this order, Ground lowest.
enum class EViewType {
  Ground = 0,
  InGame = 1,
  Main = 2,
  SubDialog = 3,
  Middle = 4,
  Dialog = 5,
  Guide = 6,
  Transition = 7,
  Other = 8,
  Toast = 9,
};

/// How many layers there are.
inline constexpr int kViewTypeCount = 10;

/// None: not registered or without a root object; Open: root object active; Close: inactive.
enum class EViewState { None = 0, Open = 1, Close = 2 };
