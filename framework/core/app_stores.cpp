/*
 * Keeps one process-wide set of stores and commits it from a coroutine on a kept object. The
 * accessors all go through Get, which opens the stores if there are none and then makes sure the
 * committer exists. The coroutine looks the stores up afresh each frame, so it picks up a set
 * swapped in by Use.
 */
#include "framework/core/app_stores.h"

#include <cstdio>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/io/stores.h"

namespace {

std::unique_ptr<engine::Stores>& Current() {
  static std::unique_ptr<engine::Stores> stores;
  return stores;
}

// Commits the stores after every frame's end-of-frame work, from a kept object of its own.
class StoresCommitter : public engine::Behaviour {
 public:
  void Start() override { StartCoroutine(CommitEachFrame()); }

 private:
  static engine::Routine CommitEachFrame() {
    bool told = false;
    for (;;) {
      co_await engine::WaitForEndOfFrame();
      // Empty after Use(nullptr) until the next Get; the wait above runs on every pass, so
      // skipping cannot spin.
      if (!Current()) continue;
      Current()->CommitFrame();
      // Straight to standard error: the launch switches the engine's log off, and this the user
      // must hear once.
      if (!told && !Current()->NotKeptReason().empty()) {
        told = true;
        std::fprintf(stderr, "brimful: progress will not be kept this run: %s\n", Current()->NotKeptReason().c_str());
      }
    }
  }
};

void EnsureCommitter() {
  static engine::Ref<StoresCommitter> committer;
  // Without an engine nothing is created, and a later Get tries again.
  if (committer || !engine::Engine::Exists()) return;
  engine::GameObject* object = engine::GameObject::Create("AppStores");
  engine::GameObject::DontDestroyOnLoad(object);
  committer = object->AddComponent<StoresCommitter>();
}

}  // namespace

engine::Stores& AppStores::Get() {
  if (!Current()) Current() = engine::Stores::Open(engine::Application::persistentDataPath());
  EnsureCommitter();
  return *Current();
}

engine::PreferenceStore& AppStores::Preferences() { return Get().Preferences(); }

engine::FileStore& AppStores::Files() { return Get().Files(); }

const std::string& AppStores::NotKeptReason() { return Get().NotKeptReason(); }

// Destroys the previous set, so a reference obtained from Get before this call dangles.
void AppStores::Use(std::unique_ptr<engine::Stores> stores) { Current() = std::move(stores); }
