/*
 * Reads a script into steps and plays them against the engine frame by frame. ParseScript checks
 * the form of each line up front, so the runner uses a step's numbers and keys without testing
 * them again. BeforeFrame settles what an earlier step left pending, then hands further steps to
 * Begin, which queues input or records what to wait for; AfterFrame saves a requested screenshot
 * once the frame has run. The locators, view opener and screenshot taker are statics shared by all
 * runners in the process, and must be set before a step needs them.
 */
#include "app/src/script.h"

#include <charconv>
#include <iostream>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/base/format.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace brimful {
namespace {

using engine::Error;
using engine::KeyCode;

// Added locators stay for the life of the process and are asked in the order they were added,
// which is why StartGraphics adds its own only once.
std::vector<ObjectLocator>& Locators() {
  static std::vector<ObjectLocator> locators;
  return locators;
}

ViewOpener& Opener() {
  static ViewOpener opener;
  return opener;
}

ScreenshotTaker& Taker() {
  static ScreenshotTaker taker;
  return taker;
}

// The line after its command word, without surrounding blanks: an object path may hold spaces.
std::string Rest(const std::string& line, const std::string& cmd) {
  // The command is the first word of the line, so the first match is the command itself even if
  // the path repeats it. The \r trimmed below comes from files with Windows line ends.
  std::string rest = line.substr(line.find(cmd) + cmd.size());
  const size_t first = rest.find_first_not_of(" \t");
  const size_t last = rest.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
}

// Seconds a wait or hold may last, and how far off the screen a point may lie: far past any
// script's needs, and small enough that a virtual clock reaches it.
constexpr double kMostSeconds = 3600;
constexpr double kMostPixels = 100000;
// How much of a rejected line its error quotes.
constexpr size_t kQuotedLength = 80;

// A finite number; "inf", "nan" and numbers too large for a double are none.
std::optional<double> Number(const std::string& text) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars reads "inf" and "nan" without an error, so isfinite has to turn them away; the
  // pointer test refuses trailing text such as "3s".
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Quoted(const std::string& line) {
  if (line.size() <= kQuotedLength) return engine::Format("\"{0}\"", line);
  // line[cut] is the first byte left out. The cut moves back over UTF-8 continuation bytes until
  // it stands at the start of a character: with a two-byte character at 79 and 80, 79 bytes are
  // quoted.
  size_t cut = kQuotedLength;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
  return engine::Format("\"{0}...\" ({1} bytes)", line.substr(0, cut), line.size());
}

std::optional<KeyCode> KeyByName(const std::string& name) {
  static const std::map<std::string, KeyCode> kNamed = {
      {"back", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"return", KeyCode::Return},
      {"enter", KeyCode::Return}, {"space", KeyCode::Space},  {"backspace", KeyCode::Backspace},
      {"tab", KeyCode::Tab},     {"left", KeyCode::Left},     {"right", KeyCode::Right},
      {"up", KeyCode::Up},       {"down", KeyCode::Down},     {"menu", KeyCode::Menu}};
  if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
  // Counts on the key codes following one another from A, so "c" is A + 2. Capitals are refused.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
  }
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  }
  return std::nullopt;
}

// The part before the first slash picks a root and the rest goes to Transform::Find, so
// "Canvas/Panel/Ok" looks for "Panel/Ok" under Canvas. Roots may share a name: one without the
// child does not end the search.
engine::GameObject* FindByPath(const std::string& path) {
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (engine::GameObject* root : engine::World::Current().RootObjects()) {
    if (root->name() != rootName || root->IsDestroying()) continue;
    if (slash == std::string::npos) return root;
    if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

/// Script points count from the top-left; input counts y up from the bottom.
glm::vec2 ToInput(glm::vec2 p) { return {p.x, static_cast<float>(engine::Screen::height()) - p.y}; }

}  // namespace

engine::Result<std::vector<ScriptStep>> ParseScript(const std::string& text, const std::string& fileName) {
  std::vector<ScriptStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the numbers in errors match the file.
    ++number;
    // Cuts at the first # wherever it stands, so a path or a text to type cannot contain one.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      return Error{engine::Format("{0}:{1}: {2}: {3}", fileName, number, why, Quoted(line))};
    };
    ScriptStep step;
    step.line = number;
    const std::string& cmd = w[0];
    auto numbers = [&](size_t count) -> bool {
      if (w.size() != count + 1) return false;
      for (size_t i = 1; i <= count; ++i) {
        if (!Number(w[i])) return false;
      }
      return true;
    };
    // This and onScreenish dereference Number unchecked, so numbers() has to come first in each
    // condition that uses them.
    auto seconds = [&](const std::string& word) { return *Number(word) >= 0 && *Number(word) <= kMostSeconds; };
    auto onScreenish = [&](const std::string& word) { return std::abs(*Number(word)) <= kMostPixels; };
    if (cmd == "tap" || cmd == "hold") {
      const bool hold = cmd == "hold";
      if (!numbers(hold ? 3 : 2) || !onScreenish(w[1]) || !onScreenish(w[2]) || (hold && !seconds(w[3]))) {
        return bad(hold ? "hold takes X Y SECONDS (0 to 3600)" : "tap takes X Y");
      }
      step.kind = hold ? ScriptStep::Kind::Hold : ScriptStep::Kind::Tap;
      step.point = {static_cast<float>(*Number(w[1])), static_cast<float>(*Number(w[2]))};
      if (hold) step.seconds = *Number(w[3]);
    } else if (cmd == "tap-object") {
      if (w.size() < 2) return bad("tap-object takes one object path");
      step.kind = ScriptStep::Kind::TapObject;
      step.text = Rest(line, cmd);
    } else if (cmd == "key") {
      if (w.size() != 2 || !KeyByName(w[1])) return bad("key takes a key name (back, return, space, a..z, 0..9)");
      step.kind = ScriptStep::Kind::Key;
      step.key = *KeyByName(w[1]);
    } else if (cmd == "type") {
      if (w.size() < 2) return bad("type takes the text to type");
      step.kind = ScriptStep::Kind::Type;
      step.text = Rest(line, cmd);
    } else if (cmd == "wait") {
      if (!numbers(1) || !seconds(w[1])) return bad("wait takes a number of seconds from 0 to 3600");
      step.kind = ScriptStep::Kind::Wait;
      step.seconds = *Number(w[1]);
    } else if (cmd == "frames") {
      constexpr double kMostFrames = 1'000'000;
      // Counts are read as doubles, so "3" and "1e3" pass and "2.5" fails the floor test; the
      // upper limit below keeps the cast to int in range.
      const bool whole = numbers(1) && *Number(w[1]) == std::floor(*Number(w[1]));
      if (!whole || *Number(w[1]) < 1 || *Number(w[1]) > kMostFrames) {
        return bad("frames takes a whole number from 1 to 1000000");
      }
      step.kind = ScriptStep::Kind::Frames;
      step.frames = static_cast<int>(*Number(w[1]));
    } else if (cmd == "screenshot") {
      if (w.size() != 2) return bad("screenshot takes one file name");
      step.kind = ScriptStep::Kind::Screenshot;
      step.text = w[1];
    } else if (cmd == "open-view" || cmd == "close-view") {
      if (w.size() != 2) return bad(cmd + " takes one view name");
      step.kind = cmd == "open-view" ? ScriptStep::Kind::OpenView : ScriptStep::Kind::CloseView;
      step.text = w[1];
    } else if (cmd == "print-text") {
      if (w.size() < 2) return bad("print-text takes one object path");
      step.kind = ScriptStep::Kind::PrintText;
      step.text = Rest(line, cmd);
    } else if (cmd == "quit") {
      if (w.size() != 1) return bad("quit takes nothing");
      step.kind = ScriptStep::Kind::Quit;
    } else {
      return bad("unknown step \"" + cmd + "\"");
    }
    steps.push_back(step);
  }
  return steps;
}

void ScriptRunner::AddObjectLocator(ObjectLocator locator) { Locators().push_back(std::move(locator)); }
void ScriptRunner::SetScreenshotTaker(ScreenshotTaker taker) { Taker() = std::move(taker); }
void ScriptRunner::SetViewOpener(ViewOpener opener) { Opener() = std::move(opener); }

// Fills out only on success. The first locator to return a point wins; that point already has y
// up, so it must not go through ToInput.
engine::Status ScriptRunner::Located(const ScriptStep& step, glm::vec2& out) const {
  engine::GameObject* object = FindByPath(step.text);
  if (!object) return Error{"script line " + std::to_string(step.line) + ": no object \"" + step.text + "\""};
  for (const ObjectLocator& locate : Locators()) {
    if (std::optional<glm::vec2> p = locate(*object)) {
      out = *p;
      return {};
    }
  }
  return Error{"script line " + std::to_string(step.line) + ": \"" + step.text + "\" is not on screen"};
}

// Starts a step without waiting for it: what takes time is left in releaseAt_, waitUntil_,
// framesLeft_ or pendingShot_ for later calls.
engine::Status ScriptRunner::Begin(const ScriptStep& step) {
  const double now = engine::Time::unscaledTime();
  switch (step.kind) {
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::Hold:
      // On a screen 960 pixels high, "tap 100 200" presses at y 760. The point is kept so the
      // release lands where the press did.
      heldPoint_ = ToInput(step.point);
      engine::Input::QueuePointerDown(0, heldPoint_);
      // A tap's release is due at once, yet BeforeFrame looks at it only on its next call, so
      // press and release fall in different frames.
      releaseAt_ = step.kind == ScriptStep::Kind::Hold ? now + step.seconds : now;
      break;
    case ScriptStep::Kind::TapObject: {
      glm::vec2 p;
      if (engine::Status s = Located(step, p); !s) return s;
      heldPoint_ = p;
      engine::Input::QueuePointerDown(0, p);
      releaseAt_ = now;
      break;
    }
    case ScriptStep::Kind::Key:
      engine::Input::QueueKey(step.key, true);
      engine::Input::QueueKey(step.key, false);
      break;
    case ScriptStep::Kind::Type: engine::Input::QueueText(step.text); break;
    case ScriptStep::Kind::Wait: waitUntil_ = now + step.seconds; break;
    case ScriptStep::Kind::Frames: framesLeft_ = step.frames; break;
    case ScriptStep::Kind::Screenshot:
      // Tested here because AfterFrame calls the taker without a check.
      if (!Taker()) return Error{"script line " + std::to_string(step.line) + ": screenshots need a renderer"};
      pendingShot_ = step.text;
      break;
    case ScriptStep::Kind::OpenView:
    case ScriptStep::Kind::CloseView:
      if (!Opener() || !Opener()(step.text, step.kind == ScriptStep::Kind::OpenView)) {
        return Error{"script line " + std::to_string(step.line) + ": no view \"" + step.text + "\""};
      }
      break;
    case ScriptStep::Kind::PrintText: {
      engine::GameObject* object = FindByPath(step.text);
      const engine::Text* label = object ? object->GetComponent<engine::Text>() : nullptr;
      if (!label) return Error{"script line " + std::to_string(step.line) + ": no text at \"" + step.text + "\""};
      std::cout << "text " << step.text << " = " << label->text() << std::endl;
      break;
    }
    // Stops further steps, but the frame about to run still runs; RunApp leaves its loop after it.
    case ScriptStep::Kind::Quit: quit_ = true; break;
  }
  return {};
}

engine::Status ScriptRunner::BeforeFrame() {
  const double now = engine::Time::unscaledTime();
  if (releaseAt_) {
    if (now < *releaseAt_) return {};
    engine::Input::QueuePointerUp(0, heldPoint_);
    releaseAt_.reset();
    return {};  // the release takes this frame
  }
  if (waitUntil_) {
    // The slack absorbs rounding in a clock that adds up frame times: a sum a hair under the
    // target would otherwise cost one more frame.
    if (now + 1e-9 < *waitUntil_) return {};
    waitUntil_.reset();
  }
  if (framesLeft_ > 0) {
    --framesLeft_;
    return {};
  }
  // Steps that queue nothing run back to back; input steps take a frame each.
  while (next_ < steps_.size() && !quit_) {
    const ScriptStep& step = steps_[next_++];
    if (engine::Status s = Begin(step); !s) return s;
    // Opening or closing a view and printing text let the loop go on. A screenshot must end it, as
    // pendingShot_ holds a single name that a second one would overwrite.
    if (releaseAt_ || waitUntil_ || framesLeft_ > 0 || step.kind == ScriptStep::Kind::Key ||
        step.kind == ScriptStep::Kind::Type || step.kind == ScriptStep::Kind::Screenshot) {
      // The frame about to run counts as the first of N: "frames 3" leaves 2 here, the next two
      // calls use those up, and the call after that starts the next step.
      if (framesLeft_ > 0) --framesLeft_;
      break;
    }
  }
  return {};
}

engine::Status ScriptRunner::AfterFrame() {
  if (pendingShot_.empty()) return {};
  std::string file = std::move(pendingShot_);
  // A moved-from string has no promised content, so it is cleared; doing so before the call also
  // means a failed save is not tried again.
  pendingShot_.clear();
  return Taker()(file);
}

}  // namespace brimful
