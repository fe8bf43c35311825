/*
 * Walks a source tree once, turns its quoted includes into pairs of root-relative paths, and
 * answers questions about that list. Only ScanIncludes touches the disk; the rest works on its
 * result. The three graph functions share Group and differ only in how they name a file's node.
 * Circles takes a graph built that way, while LayerBreaches checks the plain list against the
 * layer table.
 */
#include "tools/lib/include_graph.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "tools/lib/file_io.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// The match is exact and case-sensitive; files with other endings are neither read nor known as
// include targets.
bool IsSourceFile(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

bool IsSkippedFolder(const fs::path& relative) {
  const std::string name = relative.filename().string();
  // Dot folders are skipped at any depth, but names starting with "build" only directly under the
  // root: build-debug is left out, tools/build is scanned.
  if (name.starts_with('.')) return true;
  return relative.parent_path().empty() && name.starts_with("build");
}

// The quoted name of an `#include "..."` line, or nothing.
std::optional<std::string_view> QuotedInclude(std::string_view line) {
  // Captures the line by reference, so each call moves the front of the same view that the checks
  // below read.
  auto skipSpace = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  // Blanks may stand before the hash, after it and before the quote. Angle-bracket includes and
  // lines starting with a comment fall out at one of the checks.
  skipSpace();
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skipSpace();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skipSpace();
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  const size_t end = line.find('"');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  // The result points into the caller's text and must be used while that text lives.
  return line.substr(0, end);
}

// Without a slash, find gives npos and the whole path comes back.
std::string FirstSegment(const std::string& path) { return path.substr(0, path.find('/')); }

std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

// Groups each include's two ends by `node` (nothing for a file outside the graph).
IncludeGraph Group(const std::vector<Include>& includes,
                   const std::function<std::optional<std::string>(const std::string&)>& node) {
  IncludeGraph graph;
  for (const Include& include : includes) {
    const auto from = node(include.from);
    const auto to = node(include.to);
    if (!from || !to) continue;
    // Indexing creates both nodes even without edges. Circles looks up each target with at(),
    // which would throw if a target were not a key.
    graph[*from];
    graph[*to];
    // An include within one node adds no edge, so the graph never has self-loops.
    if (*from != *to) graph[*from][*to].push_back(include);
  }
  return graph;
}

bool IsInside(const std::string& path, const std::string& folder) {
  // The length test comes first, so the index stays in range. The slash test keeps engine2/a.h out
  // of engine.
  return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

// Which top folders each may include: the ones below it in the layer table.
const std::map<std::string, std::set<std::string>>& Layers() {
  // A folder without a row here may include anything, but a listed folder may not include it, as
  // it is in no set. prizes and withdraw are side by side, so neither may include the other.
  static const std::map<std::string, std::set<std::string>> layers = {
      {"engine", {}},
      {"host", {"engine"}},
      {"framework", {"engine", "host"}},
      {"net", {"engine", "host", "framework"}},
      {"sdk", {"engine", "host", "framework", "net"}},
      {"prizes", {"engine", "host", "framework"}},
      {"withdraw", {"engine", "host", "framework"}},
      {"net_extra", {"engine", "host", "framework", "net"}},
      {"game", {"engine", "host", "framework", "net", "sdk", "prizes", "withdraw", "net_extra"}},
      {"app", {"engine", "host", "framework", "net", "sdk", "prizes", "withdraw", "net_extra", "game"}},
      {"backend", {"engine"}},
      {"tools", {"engine"}},
  };
  return layers;
}

}  // namespace

engine::Result<std::vector<Include>> ScanIncludes(const std::string& root) {
  std::error_code error;
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(root, error), end;
  if (error) return engine::Fail("cannot read " + root + ": " + error.message());
  for (; it != end; it.increment(error)) {
    if (error) return engine::Fail("cannot read " + root + ": " + error.message());
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory()) {
      // Has to happen before the iterator advances, as the next step would enter the folder.
      if (IsSkippedFolder(relative)) it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsSourceFile(relative)) {
      // Gives forward slashes on every platform, which all the path splitting here relies on.
      files.push_back(relative.generic_string());
    }
  }
  // Directory order is unspecified; sorting makes the list and the printed output repeatable.
  std::sort(files.begin(), files.end());
  const std::set<std::string> known(files.begin(), files.end());

  std::vector<Include> includes;
  for (const std::string& file : files) {
    const engine::Result<std::string> text = ReadFile((fs::path(root) / file).string());
    if (!text) return engine::Fail(text.ErrorText());
    std::string_view rest = *text;
    while (!rest.empty()) {
      const size_t newline = rest.find('\n');
      const std::string_view line = rest.substr(0, newline);
      // A last line without a newline takes all that is left, which ends the loop.
      rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
      const auto name = QuotedInclude(line);
      if (!name) continue;
      const std::string fromRoot = fs::path(*name).lexically_normal().generic_string();
      // Resolves against the including file's folder: ../base/a.h in engine/ui/b.cpp becomes
      // engine/base/a.h.
      const std::string fromFolder = (fs::path(file).parent_path() / *name).lexically_normal().generic_string();
      // The root-relative reading wins when both exist. A name that matches no scanned file, such
      // as a library header, is dropped without an error.
      if (known.contains(fromRoot)) {
        includes.push_back({file, fromRoot});
      } else if (known.contains(fromFolder)) {
        includes.push_back({file, fromFolder});
      }
    }
  }
  return includes;
}

IncludeGraph TopFolderGraph(const std::vector<Include>& includes) {
  return Group(includes, [](const std::string& path) -> std::optional<std::string> {
    // Files directly in the root belong to no top folder and stay out of the graph.
    if (path.find('/') == std::string::npos) return std::nullopt;
    return FirstSegment(path);
  });
}

IncludeGraph SubfolderGraph(const std::vector<Include>& includes, const std::string& folder) {
  return Group(includes, [&](const std::string& path) -> std::optional<std::string> {
    if (!IsInside(path, folder)) return std::nullopt;
    const std::string rest = path.substr(folder.size() + 1);
    const size_t slash = rest.find('/');
    // For engine, engine/ui/button.h becomes engine/ui and engine/main.cpp becomes engine/main. A
    // file engine/ui.h would join the engine/ui node.
    return folder + "/" + (slash == std::string::npos ? WithoutExtension(rest) : rest.substr(0, slash));
  });
}

IncludeGraph FileGraph(const std::vector<Include>& includes, const std::string& folder) {
  return Group(includes, [&](const std::string& path) -> std::optional<std::string> {
    if (!IsInside(path, folder)) return std::nullopt;
    return WithoutExtension(path);
  });
}

std::vector<std::vector<std::string>> Circles(const IncludeGraph& graph) {
  // Tarjan's strongly connected components.
  std::map<std::string, int> index, low;
  // Holds the same nodes as the stack, for quick membership tests.
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> circles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    index[node] = low[node] = next++;
    stack.push_back(node);
    onStack.insert(node);
    for (const auto& [to, _] : graph.at(node)) {
      if (!index.contains(to)) {
        visit(to);
        low[node] = std::min(low[node], low[to]);
      } else if (onStack.contains(to)) {
        // A visited node no longer on the stack belongs to a finished group and must not lower
        // this one.
        low[node] = std::min(low[node], index[to]);
      }
    }
    // A lower value means an earlier node is reachable, so this one stays on the stack for it to
    // collect. With a to b to c to a, the indexes are 0, 1 and 2; c drops to 0, b follows, and a,
    // still equal, pops all three.
    if (low[node] != index[node]) return;
    std::vector<std::string> group;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      group.push_back(member);
    } while (member != node);
    // A group of one is no circle, since nodes have no edge to themselves.
    if (group.size() < 2) return;
    std::sort(group.begin(), group.end());
    circles.push_back(std::move(group));
  };
  // Starts from each node not yet reached, so separate pieces of the graph are covered too.
  for (const auto& [node, _] : graph) {
    if (!index.contains(node)) visit(node);
  }
  std::sort(circles.begin(), circles.end());
  return circles;
}

std::vector<Include> LayerBreaches(const std::vector<Include>& includes) {
  std::vector<Include> breaches;
  for (const Include& include : includes) {
    if (include.from.find('/') == std::string::npos || include.to.find('/') == std::string::npos) continue;
    const std::string from = FirstSegment(include.from), to = FirstSegment(include.to);
    const auto layer = Layers().find(from);
    // Includes within a folder are free, and so are those from a folder without a row in the
    // table.
    if (from == to || layer == Layers().end()) continue;
    // engine/a.cpp including framework/b.h is reported, because engine's set is empty; the reverse
    // is allowed.
    if (!layer->second.contains(to)) breaches.push_back(include);
  }
  return breaches;
}

}  // namespace tools
