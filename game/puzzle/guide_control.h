#pragma once
// The two-step tutorial of level 1: a hand on the bottle to pick up, then one on the bottle to pour
// into, each with its text on the play screen. The step survives scene loads for the whole run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

/// The tutorial of level 1 (see the file's head).
class GuideControl : public engine::Behaviour {
 public:
  /// Seconds a hand takes to fade in or out.
  static constexpr float kFadeSeconds = 0.5f;

  /// Where the step's text shows, set by whoever makes the play screen; either may be left empty.
  struct TextHooks {
    std::function<void(const std::string& text)> shown;
    std::function<void()> closed;
  };
  static TextHooks text;

  /// The tutorial step, 0 when the run starts.
  static int v;
  /// One object per step.
  std::vector<engine::Ref<engine::GameObject>> handObj;
  /// The hand sprites, one per step, in the same order.
  std::vector<engine::Ref<engine::SpriteRenderer>> hands;

  /// Shows the tutorial at its current step.
  void Show();
  /// Shows the current step's text ("step1", "step2") through the text hooks, or hides it once the
  /// tutorial is over.
  static void RefreshText();
  /// Hides the step's text.
  static void CloseText();
  /// Fades the current step's hand in and the others out.
  void Refresh();
  /// Moves on a step; after the last one the tutorial hides.
  void PlayNext();
  /// Back to the first step.
  void Play0();
};

void RegisterGuideControl();
