#pragma once
// Sizes its own rect transform to the minimum or preferred size of the layout elements on it
// (a label's text, a layout group's content), axis by axis.
#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace engine
