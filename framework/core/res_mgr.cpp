/*
 * Loads assets by path through engine::Resources and hands out reusable scene objects. Textures
 * and atlases are kept in dictionaries, so later requests get the same shared object. Scene
 * objects come from one ObjectPool per path, created on first use beneath a shared container, and
 * go back through RecycleObject, called either by the user or by a timer that GetObjectFromPool
 * starts.
 */
#include "framework/core/res_mgr.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_paths.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/render/texture.h"
#include "engine/resources/sprite_atlas.h"

namespace {

// The object is held as a Ref because it may be destroyed during the wait; the test afterwards
// then skips it.
engine::Routine RecycleAfter(float life, engine::Ref<engine::GameObject> object) {
  co_await engine::WaitForSeconds(life);
  if (object) ResMgr::Instance().RecycleObject(object.Get());
}

}  // namespace

ResMgr& ResMgr::Instance() {
  static ResMgr instance;
  return instance;
}

ResMgr::Prefab ResMgr::LoadPrefab(std::string_view path) { return engine::Resources::Load<engine::Template>(path); }

std::vector<ResMgr::Prefab> ResMgr::LoadAllPrefab(std::string_view path) {
  return engine::Resources::LoadAll<engine::Template>(path);
}

ResMgr::Prefab ResMgr::LoadUI(std::string_view path) {
  // The fallback is asked only when no file resolves for the path. A file that exists but fails to
  // load gives LoadPrefab's result, and without a fallback LoadPrefab is tried in any case.
  const bool exists = engine::AssetPaths::Resolve(path, engine::ResourceKind<engine::Template>::Extensions()).has_value();
  if (exists || !loadFallback) return LoadPrefab(path);
  return loadFallback(std::string(path));
}

std::shared_ptr<engine::AudioClip> ResMgr::LoadClip(std::string_view path) {
  return engine::Resources::Load<engine::AudioClip>(path);
}

std::shared_ptr<engine::VideoClip> ResMgr::LoadVideoClip(std::string_view path) {
  return engine::Resources::Load<engine::VideoClip>(path);
}

std::shared_ptr<engine::TextAsset> ResMgr::LoadData(std::string_view path) {
  return engine::Resources::Load<engine::TextAsset>(path);
}

std::shared_ptr<engine::Texture> ResMgr::LoadTexture(std::string_view path, bool cache) {
  // The dictionary is consulted whatever `cache` says; false only keeps a newly loaded texture
  // from being stored. Failed loads are not stored, so the next call tries again.
  if (auto cached = texDict.find(path); cached != texDict.end()) return cached->second;
  std::shared_ptr<engine::Texture> texture = engine::Resources::Load<engine::Texture>(path);
  if (texture && cache) texDict.emplace(std::string(path), texture);
  return texture;
}

std::shared_ptr<engine::SpriteAtlas> ResMgr::LoadSpriteAtlas(std::string_view atlasPath) {
  // Atlases are keyed by the last path segment: "ui/icons/common" is stored as "common". Names
  // must therefore be unique across folders, since a second path ending in "common" gets the atlas
  // loaded first.
  const size_t slash = atlasPath.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? atlasPath : atlasPath.substr(slash + 1);
  if (auto cached = atlasDict.find(name); cached != atlasDict.end()) return cached->second;
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::Resources::Load<engine::SpriteAtlas>(atlasPath);
  if (atlas) atlasDict.emplace(std::string(name), atlas);
  return atlas;
}

std::shared_ptr<engine::Sprite> ResMgr::LoadSpriteWithAtlas(std::string_view atlasPath, std::string_view spriteName) {
  std::shared_ptr<engine::SpriteAtlas> atlas = LoadSpriteAtlas(atlasPath);
  return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

void ResMgr::EnsureContainer() {
  if (container) return;
  // The pools of an earlier world went with it.
  itemPool.clear();
  engine::GameObject* pool = engine::GameObject::Create("pool");
  engine::GameObject::DontDestroyOnLoad(pool);
  container = pool;
}

engine::GameObject* ResMgr::GetObjectFromPool(std::string_view path, engine::Transform* parent, float life) {
  // Must precede the lookup: it may clear itemPool, which would destroy a pool already found.
  EnsureContainer();
  auto found = itemPool.find(path);
  ObjectPool* pool = found != itemPool.end() ? found->second.get() : nullptr;
  engine::GameObject* object = nullptr;
  if (pool != nullptr) {
    object = pool->GetObject(parent);
  } else {
    Prefab prefab = LoadPrefab(path);
    if (!prefab) return nullptr;
    engine::Transform* holder = ObjectPool::CreatePoolContainer(container->transform(), "pool_container");
    // The pool starts with one object, which the next line takes. If that first build failed,
    // GetObject tries once more before giving up.
    auto made = std::make_unique<ObjectPool>(prefab, 1, holder, PoolBehaviour::GameObject);
    object = made->GetObject(parent);
    // A template that cannot be built registers no pool.
    if (object == nullptr) {
      // The holder is a scene object that the unique_ptr does not own, so it is removed by hand;
      // the unregistered pool goes with `made`.
      engine::GameObject::Destroy(holder->gameObject());
      return nullptr;
    }
    itemPool.emplace(std::string(path), std::move(made));
  }
  if (object != nullptr && life > 0) {
    // The timer runs on the PoolObject component because Hide stops that component's coroutines;
    // started elsewhere it would survive an early return. With a life of 0 or less there is no
    // timer and the caller recycles the object.
    object->GetComponent<PoolObject>()->StartCoroutine(RecycleAfter(life, object));
  }
  return object;
}

void ResMgr::RecycleObject(engine::GameObject* object) {
  if (object == nullptr) return;
  // The marker decides: objects that never came from a pool are destroyed. One whose pool is gone
  // still has its marker, so it is only warned about and stays in the scene.
  if (object->GetComponent<PoolObject>() != nullptr) {
    ObjectPool::ReturnObjectToPool(object);
  } else {
    engine::GameObject::Destroy(object);
  }
}
