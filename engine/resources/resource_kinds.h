#pragma once
// The kinds of resource Resources loads, each with its file extensions and its loader. Errors name
// the resource path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/video_clip.h"

namespace engine {

class AudioClip;
class Sprite;
class SpriteAtlas;
class Template;
class Texture;

template <class T>
struct ResourceKind;

/// Any file: .txt, .json, .bytes, .csv, .xml, or one without an extension (the generated tables).
template <>
struct ResourceKind<TextAsset> {
  using Handle = std::shared_ptr<TextAsset>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = true;
  static Result<Handle> Load(std::string_view path);
};

/// A JSON file as a tree, such as the settings asset "GameSettings".
template <>
struct ResourceKind<Json> {
  using Handle = std::shared_ptr<Json>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = false;
  static Result<Handle> Load(std::string_view path);
};

/// An object template (also view templates), cached for the run by Template::Load.
template <>
struct ResourceKind<Template> {
  using Handle = std::shared_ptr<const Template>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = false;
  static Result<Handle> Load(std::string_view path);
};

/// A WAV clip.
template <>
struct ResourceKind<AudioClip> {
  using Handle = std::shared_ptr<AudioClip>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = false;
  static Result<Handle> Load(std::string_view path);
};

/// A video file (.mp4, .webm, .ogv, .mov), named rather than read.
template <>
struct ResourceKind<VideoClip> {
  using Handle = std::shared_ptr<VideoClip>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = false;
  static Result<Handle> Load(std::string_view path);
};

/// A PNG or SVG picture, through the render module's cached loader.
template <>
struct ResourceKind<Texture> {
  using Handle = std::shared_ptr<Texture>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = false;
  static Result<Handle> Load(std::string_view path);
};

/// A PNG or SVG picture with its optional sprite sidecar, through the render module's cached loader.
template <>
struct ResourceKind<Sprite> {
  using Handle = std::shared_ptr<Sprite>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = false;
  static Result<Handle> Load(std::string_view path);
};

/// A picture with its ".atlas.json" (sprite_atlas.h).
template <>
struct ResourceKind<SpriteAtlas> {
  using Handle = std::shared_ptr<SpriteAtlas>;
  static const std::vector<std::string>& Extensions();
  static constexpr bool kBareFiles = false;
  static Result<Handle> Load(std::string_view path);
};

/// The resource paths under `folder` (its subfolders included) of files with one of `extensions`
/// (or, with `bareFiles`, without any), sorted, each once; an Error when no root has the folder.
Result<std::vector<std::string>> ListResources(std::string_view folder, const std::vector<std::string>& extensions,
                                               bool bareFiles);

}  // namespace engine
