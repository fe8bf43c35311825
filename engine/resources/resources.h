#pragma once
// Resources by path from assets/ and the build's generated assets, searched in that order:
//   Resources::Load<TextAsset>("Data/AudioCfg")      Resources::Load<Json>("GameSettings")
//   Resources::Load<Template>("UI/UIGame")           Resources::Load<AudioClip>("Audio/click")
//   Resources::Load<Sprite>("Art/Icons/icon_undo")   Resources::Load<SpriteAtlas>("Atlas/Puzzle")
//   Resources::LoadAll<Template>("UI/PuzzlePrizes")
// A missing or broken resource gives nullptr and one error line in the log naming its path.
#include <vector>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resource_kinds.h"

namespace engine {

class Resources {
 public:
  template <class T>
  static typename ResourceKind<T>::Handle Load(std::string_view path) {
    Result<typename ResourceKind<T>::Handle> loaded = ResourceKind<T>::Load(path);
    if (!loaded) {
      Log::Error(loaded.ErrorText());
      return nullptr;
    }
    return *loaded;
  }

  /// Every resource of the kind in `folder` and its subfolders, in path order; broken ones are
  /// logged and left out.
  template <class T>
  static std::vector<typename ResourceKind<T>::Handle> LoadAll(std::string_view folder) {
    std::vector<typename ResourceKind<T>::Handle> found;
    Result<std::vector<std::string>> paths =
        ListResources(folder, ResourceKind<T>::Extensions(), ResourceKind<T>::kBareFiles);
    if (!paths) {
      Log::Error(paths.ErrorText());
      return found;
    }
    for (const std::string& path : *paths) {
      if (auto loaded = Load<T>(path)) found.push_back(std::move(loaded));
    }
    return found;
  }

  /// Frees the cached pictures no object uses any more; returns how many cache entries went.
  static int UnloadUnusedAssets() { return UnloadUnusedPictures(); }
};

}  // namespace engine
