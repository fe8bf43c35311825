/*
 * Turns queued pointer, key and text events into the input state of one frame. The Queue functions
 * only append; BeginFrame clears the last frame's one-shot results and applies the queue, and the
 * getters read what it left. Mouse button 0 is derived from the primary finger, the earliest
 * pressed one that is not ignored. Everything shares one static InputState without locking, so
 * feeding and reading belong on one thread.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <map>
#include <set>
#include <variant>

namespace engine {
namespace {

struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  int finger;
  glm::vec2 position;
};
struct KeyEvent {
  KeyCode key;
  bool down;
};
struct TextEvent {
  std::string text;
};
using Event = std::variant<PointerEvent, KeyEvent, TextEvent>;

struct Finger {
  glm::vec2 position{0};
  glm::vec2 delta{0};
  TouchPhase phase = TouchPhase::Began;
  bool ignored = false;  // a second finger while multi-touch is off
  // Press sequence number; the map is sorted by finger id, so only this tells which finger came
  // first.
  long order = 0;
};

struct InputState {
  std::deque<Event> queue;
  std::map<int, Finger> fingers;
  // held lasts across frames, while pressed and released are emptied by each BeginFrame.
  std::set<KeyCode> held, pressed, released;
  std::string text;
  glm::vec2 mouse{0};
  bool multiTouch = true;
  long nextOrder = 0;
};

InputState& S() {
  static InputState state;
  return state;
}

// A finger that ended this frame still counts, so its release is reported before another finger
// takes over. The pointer leads into the map and is good only while that entry exists.
const Finger* Primary() {
  const Finger* best = nullptr;
  for (const auto& [id, f] : S().fingers) {
    if (f.ignored) continue;
    if (!best || f.order < best->order) best = &f;
  }
  return best;
}

// Sorted by press order: if finger 5 went down before finger 2, index 0 is finger 5.
std::vector<std::pair<int, const Finger*>> Visible() {
  std::vector<std::pair<int, const Finger*>> list;
  for (const auto& [id, f] : S().fingers) {
    if (!f.ignored) list.emplace_back(id, &f);
  }
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.second->order < b.second->order; });
  return list;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
  const Finger* f = button == 0 ? Primary() : nullptr;
  return f && f->phase == TouchPhase::Began;
}
bool Input::GetMouseButton(int button) {
  const Finger* f = button == 0 ? Primary() : nullptr;
  // False in the release frame, when GetMouseButtonUp is true.
  return f && f->phase != TouchPhase::Ended && f->phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonUp(int button) {
  const Finger* f = button == 0 ? Primary() : nullptr;
  return f && f->phase == TouchPhase::Ended;
}
glm::vec3 Input::mousePosition() { return {S().mouse, 0}; }

int Input::touchCount() { return static_cast<int>(Visible().size()); }

Touch Input::GetTouch(int index) {
  auto list = Visible();
  // A bad index yields a default Touch whose phase is Began, so callers should check touchCount
  // first.
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  const auto& [id, f] = list[static_cast<size_t>(index)];
  return {id, f->position, f->delta, f->phase};
}

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool Input::GetKeyDown(KeyCode key) { return S().pressed.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return S().held.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().released.count(key) > 0; }
bool Input::anyKeyDown() { return !S().pressed.empty() || GetMouseButtonDown(0); }
const std::string& Input::inputString() { return S().text; }

void Input::QueuePointerDown(int finger, glm::vec2 p) { S().queue.emplace_back(PointerEvent{PointerEvent::Down, finger, p}); }
void Input::QueuePointerMove(int finger, glm::vec2 p) { S().queue.emplace_back(PointerEvent{PointerEvent::Move, finger, p}); }
void Input::QueuePointerUp(int finger, glm::vec2 p) { S().queue.emplace_back(PointerEvent{PointerEvent::Up, finger, p}); }
void Input::QueueKey(KeyCode key, bool down) { S().queue.emplace_back(KeyEvent{key, down}); }
void Input::QueueText(std::string text) { S().queue.emplace_back(TextEvent{std::move(text)}); }

void Input::BeginFrame() {
  InputState& s = S();
  // Last frame's ended fingers leave; the rest become stationary until they move.
  std::erase_if(s.fingers, [](const auto& entry) {
    return entry.second.phase == TouchPhase::Ended || entry.second.phase == TouchPhase::Canceled;
  });
  for (auto& [id, f] : s.fingers) {
    f.phase = TouchPhase::Stationary;
    f.delta = {0, 0};
  }
  s.pressed.clear();
  s.released.clear();
  s.text.clear();

  std::set<int> changedFingers;
  std::set<KeyCode> changedKeys;
  while (!s.queue.empty()) {
    Event& event = s.queue.front();
    if (auto* p = std::get_if<PointerEvent>(&event)) {
      // Leaves this event and all behind it queued, which keeps their order. A Down and Up queued
      // together for one finger are applied in two successive frames.
      if (p->kind != PointerEvent::Move && changedFingers.count(p->finger)) break;  // next frame
      if (p->kind == PointerEvent::Down) {
        Finger f;
        f.position = p->position;
        f.order = s.nextOrder++;
        // Evaluated before the finger is stored, or Primary could find this very finger. The flag
        // is fixed at the press, so enabling multi-touch later does not reveal a finger already
        // down.
        f.ignored = !s.multiTouch && Primary() != nullptr;
        s.fingers[p->finger] = f;
        changedFingers.insert(p->finger);
      } else if (auto it = s.fingers.find(p->finger); it != s.fingers.end()) {
        Finger& f = it->second;
        // Several moves in a frame add up: x going 10, 12, 15 gives a delta of 2 + 3 = 5.
        f.delta += p->position - f.position;
        f.position = p->position;
        if (p->kind == PointerEvent::Up) {
          f.phase = TouchPhase::Ended;
          changedFingers.insert(p->finger);
        } else if (f.phase == TouchPhase::Stationary) {
          // A finger pressed this frame keeps Began even if it also moved, so the press is not
          // hidden.
          f.phase = TouchPhase::Moved;
        }
      }
      // With no primary finger, a plain move still steers the mouse position, as when hovering.
      if (const Finger* primary = Primary()) s.mouse = primary->position;
      else if (p->kind == PointerEvent::Move) s.mouse = p->position;
    } else if (auto* k = std::get_if<KeyEvent>(&event)) {
      if (changedKeys.count(k->key)) break;
      changedKeys.insert(k->key);
      // A repeated down for a held key matches neither branch, so GetKeyDown reports only the
      // first.
      if (k->down && !s.held.count(k->key)) {
        s.held.insert(k->key);
        s.pressed.insert(k->key);
      } else if (!k->down && s.held.count(k->key)) {
        s.held.erase(k->key);
        s.released.insert(k->key);
      }
    } else {
      s.text += std::get<TextEvent>(event).text;
    }
    // Popped last because event refers into the queue.
    s.queue.pop_front();
  }
}

// Also turns multi-touch back on.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
