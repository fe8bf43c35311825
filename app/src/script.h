#pragma once
// Scripted input for headless runs and end-to-end tests. One step a line; '#' starts a comment.
//   tap X Y               press and release at screen pixels from the top-left (as in a screenshot)
//   hold X Y SECONDS      press, keep pressed, release
//   tap-object PATH       tap the on-screen centre of the object at "Root/Child"
//   key NAME              press and release a key (back, return, space, a..z, 0..9)
//   type TEXT             type the rest of the line into the focused input field
//   wait SECONDS          let game time pass
//   frames N              let N frames pass
//   screenshot FILE       save a PNG of the next drawn frame
//   quit                  end the run
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/result.h"
#include "engine/core/input.h"

namespace engine {
class GameObject;
}

namespace brimful {

/// One line of a script (see the file's head).
struct ScriptStep {
  enum class Kind { Tap, Hold, TapObject, Key, Type, Wait, Frames, Screenshot, OpenView, CloseView, PrintText, Quit } kind;
  glm::vec2 point{0};
  double seconds = 0;
  int frames = 0;
  std::string text;  // object path, file, view name or typed text
  engine::KeyCode key = engine::KeyCode::None;
  int line = 0;
};

/// Parses a whole script; the first bad line is an error with its number.
engine::Result<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& fileName);

/// Finds where an object shows on screen (pixels, y up), for tap-object.
using ObjectLocator = std::function<std::optional<glm::vec2>(engine::GameObject&)>;
/// Saves the last drawn frame as a PNG in `file`, for the screenshot step.
using ScreenshotTaker = std::function<engine::Status(const std::string& file)>;
/// Opens (open true) or closes a view by its class name for open-view and close-view; false when
/// there is no such view.
using ViewOpener = std::function<bool(const std::string& name, bool open)>;

/// Runs a script's steps frame by frame: input, waits, screenshots and views.
class ScriptRunner {
 public:
  explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

  static void AddObjectLocator(ObjectLocator locator);
  static void SetScreenshotTaker(ScreenshotTaker taker);
  static void SetViewOpener(ViewOpener opener);

  /// Queues this frame's input; call before each frame. An error ends the run.
  engine::Status BeforeFrame();
  /// Takes screenshots asked for this frame; call after each frame.
  engine::Status AfterFrame();
  bool finished() const { return next_ >= steps_.size() && !releaseAt_ && !waitUntil_ && framesLeft_ == 0; }
  bool quitRequested() const { return quit_; }

 private:
  engine::Status Begin(const ScriptStep& step);
  engine::Status Located(const ScriptStep& step, glm::vec2& out) const;

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::optional<double> waitUntil_;
  std::optional<double> releaseAt_;
  int framesLeft_ = 0;
  glm::vec2 heldPoint_{0};
  std::string pendingShot_;
  bool quit_ = false;
};

}  // namespace brimful
