/*
 * Turns resource paths into loaded assets and, the other way round, files on disk into resource
 * paths. Each kind pairs an extension list with a loader: text and JSON are read here through
 * ReadResource, pictures go through LoadPicture, a video clip is only located, and templates,
 * audio clips and atlases go to their own class's Load. ListResources walks the asset roots and
 * uses ResourcePath to cut extensions off again, so the same lists serve loading and listing.
 * Failures come back as Error values, and those built here quote the path that was asked for.
 */
#include "engine/resources/resource_kinds.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/base/format.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset_paths.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/sprite_atlas.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Quoted(std::string_view path) { return Format("\"{0}\"", path); }

const std::vector<std::string> kPictures = {".png", ".svg"};

/// A picture through one of the render module's loaders, which keep what they load for the run.
template <class Loader>
auto LoadPicture(std::string_view path, const char* kind, Loader load) -> Result<decltype(load(path))> {
  // Resolving first separates a missing picture from one that exists but fails to load, since the
  // loader's own result carries no reason, just an empty value.
  if (!AssetPaths::Resolve(path, kPictures)) return Error{"no " + std::string(kind) + " " + Quoted(path) + " (.png or .svg)"};
  auto loaded = load(path);
  if (!loaded) return Error{std::string(kind) + " " + Quoted(path) + " cannot be read"};
  return loaded;
}

struct ResourceFile {
  std::string file;
  std::string content;
};

// Keeps the resolved file beside its content because the caller may need the real file name, as
// TextAsset does for its own name.
Result<ResourceFile> ReadResource(std::string_view path, const std::vector<std::string>& extensions, const char* kind) {
  std::optional<std::string> file = AssetPaths::Resolve(path, extensions);
  if (!file) return Error{"no " + std::string(kind) + " " + Quoted(path)};
  std::optional<std::string> content = AssetPaths::ReadFile(*file);
  if (!content) return Error{std::string(kind) + " " + Quoted(path) + " cannot be read"};
  return ResourceFile{*file, std::move(*content)};
}

/// The resource path of a file, or "" when the file is not of the kind.
std::string ResourcePath(const std::string& relative, const std::vector<std::string>& extensions, bool bareFiles) {
  const std::string name = fs::path(relative).filename().string();
  // Looks at the file name alone, so a dot in a folder name does not matter. The path is returned
  // whole, having no extension to cut.
  if (bareFiles && name.find('.') == std::string::npos) return relative;
  size_t longest = 0;
  for (const std::string& ext : extensions) {
    // The longest matching extension wins whatever the list's order: with ".json" and
    // ".atlas.json", "ui/board.atlas.json" gives "ui/board". With ".json" alone it gives
    // "ui/board.atlas".
    if (ext.size() > longest && relative.size() > ext.size() && relative.ends_with(ext)) longest = ext.size();
  }
  return longest ? relative.substr(0, relative.size() - longest) : std::string();
}

}  // namespace

const std::vector<std::string>& ResourceKind<TextAsset>::Extensions() {
  static const std::vector<std::string> extensions = {".txt", ".json", ".bytes", ".csv", ".xml"};
  return extensions;
}

Result<std::shared_ptr<TextAsset>> ResourceKind<TextAsset>::Load(std::string_view path) {
  Result<ResourceFile> read = ReadResource(path, Extensions(), "text asset");
  if (!read) return Error{read.ErrorText()};
  // The asset's name is the file name without folders or last extension: "a/rules.json" becomes
  // "rules".
  return std::make_shared<TextAsset>(fs::path(read->file).stem().string(), std::move(read->content));
}

const std::vector<std::string>& ResourceKind<Json>::Extensions() {
  static const std::vector<std::string> extensions = {".json"};
  return extensions;
}

Result<std::shared_ptr<Json>> ResourceKind<Json>::Load(std::string_view path) {
  Result<ResourceFile> read = ReadResource(path, Extensions(), "JSON file");
  if (!read) return Error{read.ErrorText()};
  Result<Json> tree = ParseJson(read->content);
  if (!tree) return Error{"JSON file " + Quoted(path) + ": " + tree.ErrorText()};
  return std::make_shared<Json>(std::move(*tree));
}

const std::vector<std::string>& ResourceKind<Template>::Extensions() {
  static const std::vector<std::string> extensions = {".json"};
  return extensions;
}

Result<std::shared_ptr<const Template>> ResourceKind<Template>::Load(std::string_view path) {
  return Template::Load(path);
}

const std::vector<std::string>& ResourceKind<VideoClip>::Extensions() {
  static const std::vector<std::string> extensions = {".mp4", ".webm", ".ogv", ".mov"};
  return extensions;
}

Result<std::shared_ptr<VideoClip>> ResourceKind<VideoClip>::Load(std::string_view path) {
  std::optional<std::string> file = AssetPaths::Resolve(path, Extensions());
  // A resolved file without an extension is refused too, as nothing marks it as a video.
  if (!file || !fs::path(*file).has_extension()) return Error{"no video clip " + Quoted(path)};
  return std::make_shared<VideoClip>(fs::path(*file).stem().string(), *file);
}

const std::vector<std::string>& ResourceKind<AudioClip>::Extensions() {
  static const std::vector<std::string> extensions = {".wav"};
  return extensions;
}

Result<std::shared_ptr<AudioClip>> ResourceKind<AudioClip>::Load(std::string_view path) { return AudioClip::Load(path); }

const std::vector<std::string>& ResourceKind<Texture>::Extensions() { return kPictures; }

Result<std::shared_ptr<Texture>> ResourceKind<Texture>::Load(std::string_view path) {
  return LoadPicture(path, "texture", LoadTextureAsset);
}

const std::vector<std::string>& ResourceKind<Sprite>::Extensions() { return kPictures; }

Result<std::shared_ptr<Sprite>> ResourceKind<Sprite>::Load(std::string_view path) {
  return LoadPicture(path, "sprite", LoadSpriteAsset);
}

const std::vector<std::string>& ResourceKind<SpriteAtlas>::Extensions() {
  static const std::vector<std::string> extensions = {".atlas.json"};
  return extensions;
}

Result<std::shared_ptr<SpriteAtlas>> ResourceKind<SpriteAtlas>::Load(std::string_view path) {
  return SpriteAtlas::Load(path);
}

Result<std::vector<std::string>> ListResources(std::string_view folder, const std::vector<std::string>& extensions,
                                               bool bareFiles) {
  const fs::path sub(folder);
  // Joining an absolute path to a root would replace the root, and a ".." part could climb out of
  // it.
  if (sub.is_absolute() || std::any_of(sub.begin(), sub.end(), [](const fs::path& part) { return part == ".."; })) {
    return Error{"resource folder " + Quoted(folder) + " lies outside the resources"};
  }
  // The set sorts the paths and merges duplicates, such as one path present in two roots, or
  // "a.png" beside "a.svg".
  std::set<std::string> found;
  bool anyFolder = false;
  for (const std::string& root : AssetPaths::Roots()) {
    std::error_code ec;
    const fs::path dir = fs::path(root) / sub;
    if (!fs::is_directory(dir, ec)) continue;
    anyFolder = true;
    // The error_code forms keep file system errors from throwing; a failed step ends this root's
    // walk and keeps what was already found.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // Taken relative to the root, not to the searched folder, so the result includes the folder
      // and can be passed to Load; generic_string gives forward slashes on every platform.
      const std::string path = ResourcePath(fs::relative(it->path(), root, ec).generic_string(), extensions, bareFiles);
      if (!path.empty()) found.insert(path);
    }
  }
  // A folder that exists but holds no matching file is no error: the list is just empty.
  if (!anyFolder) return Error{"no resource folder " + Quoted(folder)};
  return std::vector<std::string>(found.begin(), found.end());
}

}  // namespace engine
