#pragma once
// The one place that loads resources by path: object and view templates, text assets, audio clips,
// textures and sprites from sprite atlases. Sprite atlases are cached by file name, textures on
// request; neither cache is ever emptied. It also keeps one object pool per template path, so often
// shown items are reused. A missing resource gives none. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/text_map.h"
#include "engine/core/ref.h"
#include "engine/resources/resources.h"
#include "framework/core/object_pool.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
class SpriteAtlas;
class Template;
class Texture;
class Transform;
}  // namespace engine

/// The one place that loads resources by path (see the file's head).
class ResMgr {
 public:
  using Prefab = std::shared_ptr<const engine::Template>;

  static ResMgr& Instance();
  /// Nothing to set up.
  void Init() {}

  /// The resource of kind T at path followed by suffix.
  template <class T>
  typename engine::ResourceKind<T>::Handle LoadAsset(std::string_view path, std::string_view suffix = {}) {
    return engine::Resources::Load<T>(std::string(path).append(suffix));
  }
  /// The object template at path; none when there is none.
  Prefab LoadPrefab(std::string_view path);
  /// Every object template in the folder.
  std::vector<Prefab> LoadAllPrefab(std::string_view path);
  /// The view template at path; when there is none, the fallback hook's, when one is set.
  Prefab LoadUI(std::string_view path);
  std::shared_ptr<engine::AudioClip> LoadClip(std::string_view path);
  /// The video clip at path (the engine names its file; nothing here plays it).
  std::shared_ptr<engine::VideoClip> LoadVideoClip(std::string_view path);
  /// The text asset at path.
  std::shared_ptr<engine::TextAsset> LoadData(std::string_view path);
  /// A texture; one already cached is returned whatever `cache` says, a new one is cached when asked.
  std::shared_ptr<engine::Texture> LoadTexture(std::string_view path, bool cache);
  /// A sprite atlas, cached under its file name (the text after the last "/"): two atlases of the
  /// same name in different folders share one entry, the first loaded.
  std::shared_ptr<engine::SpriteAtlas> LoadSpriteAtlas(std::string_view atlasPath);
  /// The named sprite of an atlas; none when the atlas is missing.
  std::shared_ptr<engine::Sprite> LoadSpriteWithAtlas(std::string_view atlasPath, std::string_view spriteName);

  // Atlas and texture bundles are not supported: these do nothing or give none.
  void LoadAtlasBundleWithNames(const std::vector<std::string>& /*atlasNames*/) {}
  void PreloadAtlasWithBundle(const std::vector<std::string>& /*atlasNames*/, const std::string& /*originData*/) {}
  std::shared_ptr<engine::SpriteAtlas> LoadAtlasBundle(std::string_view /*atlasName*/) { return nullptr; }
  std::shared_ptr<engine::Texture> LoadTextureBundle(std::string_view /*path*/, bool /*cache*/) { return nullptr; }

  /// A shown object made from the template at path, under parent; with life above 0 it goes back to
  /// its pool by itself after that many seconds of game time. None (and no pool) when the path holds
  /// no template.
  engine::GameObject* GetObjectFromPool(std::string_view path, engine::Transform* parent, float life);
  /// Gives a pooled object back to its pool; an object that came from no pool is destroyed.
  void RecycleObject(engine::GameObject* object);

  /// Consulted by LoadUI for a path the resource folder has no view template at.
  std::function<Prefab(const std::string& path)> loadFallback;

 private:
  void EnsureContainer();

  engine::Ref<engine::GameObject> container;
  std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> itemPool;
  engine::TextMap<std::shared_ptr<engine::Texture>> texDict;
  engine::TextMap<std::shared_ptr<engine::SpriteAtlas>> atlasDict;
};
