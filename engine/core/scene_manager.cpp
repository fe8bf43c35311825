/*
 * Keeps one pending scene load and carries it out when ApplyPending is called. LoadScene and
 * LoadSceneAsync only check that the name resolves and fill the slot; ApplyPending reads the
 * template, holds back while an async operation forbids activation, and then lets Switch replace
 * the active scene. LoadNow reads and switches directly, without touching the slot.
 */
#include "engine/core/scene_manager.h"

#include "engine/base/log.h"
#include "engine/core/asset_paths.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct PendingLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> operation;  // null for a plain LoadScene
  // Null until ApplyPending has read the template, which tells later calls to skip the reading.
  std::shared_ptr<const Template> scene;
};

struct SceneState {
  std::string active;
  // Goes up with each switch and is not set back by Reset, so ids are not handed out twice.
  int nextSceneId = 1;
  std::unique_ptr<PendingLoad> pending;
};

SceneState& S() {
  static SceneState state;
  return state;
}

std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

Result<std::shared_ptr<const Template>> ReadScene(const std::string& name) {
  // The name becomes a single part of the path, so a slash is refused here just as in Exists.
  if (name.empty() || name.find('/') != std::string::npos) return Error{"bad scene name \"" + name + "\""};
  Result<std::shared_ptr<const Template>> scene = Template::Load(ScenePath(name));
  if (!scene) return Error{"scene \"" + name + "\" cannot be loaded: " + scene.ErrorText()};
  return scene;
}

Status Switch(const std::string& name, const Template& scene) {
  World& world = World::Current();
  // The old scene must go while activeScene() still gives its id; the new id has to be set before
  // the new objects are built.
  world.DestroyScene(world.activeScene());
  world.FlushDestroyed();
  world.SetActiveScene(S().nextSceneId++);
  S().active = name;
  Result<std::vector<GameObject*>> built = InstantiateScene(scene);
  if (!built) return Error{built.ErrorText()};
  return {};
}

}  // namespace

void SceneManager::LoadScene(std::string name) {
  if (!Exists(name)) {
    Log::Error("scene \"" + name + "\" does not exist");
    return;
  }
  S().pending = std::make_unique<PendingLoad>(PendingLoad{std::move(name), nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!Exists(name)) {
    Log::Error("scene \"" + name + "\" does not exist");
    // The caller gets a finished operation instead of null, so code that polls it ends at once.
    operation->done_ = true;
    return operation;
  }
  S().pending = std::make_unique<PendingLoad>(PendingLoad{std::move(name), operation, nullptr});
  return operation;
}

const std::string& SceneManager::activeSceneName() { return S().active; }

bool SceneManager::Exists(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         AssetPaths::Resolve(ScenePath(name), {".json"}).has_value();
}

Status SceneManager::LoadNow(const std::string& name) {
  Result<std::shared_ptr<const Template>> scene = ReadScene(name);
  if (!scene) return Error{scene.ErrorText()};
  return Switch(name, **scene);
}

void SceneManager::ApplyPending() {
  SceneState& s = S();
  if (!s.pending) return;
  PendingLoad& load = *s.pending;
  if (!load.scene) {
    // Reading takes this frame; an async load reports it and may then wait for activation.
    Result<std::shared_ptr<const Template>> scene = ReadScene(load.name);
    if (!scene) {
      Log::Error(scene.ErrorText());
      if (load.operation) load.operation->done_ = true;
      s.pending.reset();
      return;
    }
    load.scene = *scene;
    // With activation allowed, the load goes on to switch in this same call. Otherwise it stays in
    // the slot at 0.9, and later calls take the branch below until the flag is set.
    if (load.operation) {
      load.operation->progress_ = 0.9f;
      if (!load.operation->allowSceneActivation) return;
    }
  } else if (load.operation && !load.operation->allowSceneActivation) {
    return;
  }
  // Emptied before the switch, so that a LoadScene made while the new scene is being built is kept
  // for the next call.
  std::unique_ptr<PendingLoad> taken = std::move(s.pending);
  if (Status st = Switch(taken->name, *taken->scene); !st) Log::Error(st.ErrorText());
  // Also reached when the switch failed, so nobody waits for this operation for ever.
  if (taken->operation) {
    taken->operation->progress_ = 1;
    taken->operation->done_ = true;
  }
}

void SceneManager::Reset() {
  S().pending.reset();
  S().active.clear();
}

}  // namespace engine
