/*
 * Turns resource paths into files by trying them under each root folder in turn, then under a
 * folder mapped to replace the start of the path. The root list and the folder map are shared
 * static state, built on first use and changed through SetRoots and MapFolder. Resolve only finds
 * a file; ReadFile loads what it found.
 */
#include "engine/core/asset_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {
namespace {

// A variable set to an empty string counts as unset. The environment is read once, on the first
// RootList call.
std::vector<std::string> DefaultRoots() {
  const char* assets = std::getenv("BRIMFUL_ASSETS");
  const char* generated = std::getenv("BRIMFUL_GENERATED");
  return {assets && *assets ? assets : BRIMFUL_SOURCE_ASSETS, generated && *generated ? generated : BRIMFUL_GENERATED_ASSETS};
}

std::vector<std::string>& RootList() {
  static std::vector<std::string> roots = DefaultRoots();
  return roots;
}

std::vector<std::pair<std::string, std::string>>& FolderMap() {
  static std::vector<std::pair<std::string, std::string>> folders;
  return folders;
}

// Root order beats extension order: with ".png", "ui/icon" tries icon and icon.png in the first
// root before either in the second. The error code makes a failed check count as no match instead
// of throwing.
std::optional<std::string> FindUnderRoots(const std::string& path, const std::vector<std::string>& extensions) {
  std::error_code ec;
  for (const std::string& root : RootList()) {
    const std::string base = root + "/" + path;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (const std::string& ext : extensions) {
      if (std::filesystem::is_regular_file(base + ext, ec)) return base + ext;
    }
  }
  return std::nullopt;
}

bool IsSafeRelative(std::string_view path) {
  // Resource paths come from templates and tables; keep them inside the roots.
  std::filesystem::path p(path);
  if (p.is_absolute()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& AssetPaths::Roots() { return RootList(); }
void AssetPaths::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }

void AssetPaths::MapFolder(std::string from, std::string to) {
  for (auto& [mappedFrom, mappedTo] : FolderMap()) {
    if (mappedFrom == from) {
      mappedTo = std::move(to);
      return;
    }
  }
  FolderMap().emplace_back(std::move(from), std::move(to));
}

std::optional<std::string> AssetPaths::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
  if (path.empty() || !IsSafeRelative(path)) return std::nullopt;
  if (std::optional<std::string> file = FindUnderRoots(std::string(path), extensions)) return file;
  for (const auto& [from, to] : FolderMap()) {
    // The match must end at a slash, so a mapping from "ui" to "art" turns "ui/icon" into
    // "art/icon" but leaves "uikit/icon" alone.
    if (path.size() > from.size() && path.starts_with(from) && path[from.size()] == '/') {
      return FindUnderRoots(to + std::string(path.substr(from.size())), extensions);
    }
  }
  return std::nullopt;
}

std::optional<std::string> AssetPaths::ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file sets the fail bit on buffer, not on in, so it yields an empty string rather than
  // nullopt.
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

}  // namespace engine
