/*
 * Gathers triangle meshes into shared vertex and index arrays, with one command for each run of
 * equal state, and keeps the process-wide registry of draw sources. Both ways of adding geometry
 * ask CommandFor for a command, append their indices at the end of the array, then raise that
 * command's indexCount. Sorting moves only the commands, as each carries its own index range.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

struct SourceTable {
  std::map<int, DrawSources::Source> sources;  // by id, so they run in the order added
  int nextId = 1;
};

SourceTable& Sources() {
  static SourceTable table;
  return table;
}

}  // namespace

SDL_Color ToVertexColor(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

DrawCommand& DrawList::CommandFor(const DrawState& state) {
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    // The range must also end where the index array ends. After Sort the last command may own an
    // earlier range, and extending it would take in another command's indices.
    if (last.state.SameBatch(state) && last.firstIndex + last.indexCount == static_cast<int>(indices_.size())) {
      return last;
    }
  }
  commands_.push_back({state, static_cast<int>(indices_.size()), 0});
  return commands_.back();
}

void DrawList::Add(const DrawState& state, std::span<const Vertex> vertices, std::span<const int> indices) {
  const int count = static_cast<int>(vertices.size());
  // This and the index check run before anything is appended, so a rejected mesh leaves the list
  // untouched.
  if (indices.empty() ? count < 3 : indices.size() < 3) return;
  for (int i : indices) {
    if (i < 0 || i >= count) return;
  }
  // Callers index from the start of their own mesh; with 4 vertices already stored, their 0, 1, 2
  // become 4, 5, 6.
  const int base = static_cast<int>(vertices_.size());
  DrawCommand& command = CommandFor(state);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const size_t before = indices_.size();
  if (indices.empty()) {
    for (int i = 0; i + 2 < count; i += 3) {
      indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
    }
  } else {
    // Drops an incomplete last triangle: 8 indices give 6.
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
  }
  command.indexCount += static_cast<int>(indices_.size() - before);
}

void DrawList::AddConvex(const DrawState& state, std::span<const Vertex> outline) {
  const int n = static_cast<int>(outline.size());
  if (n < 3) return;
  // Fan out from the top-left corner: the software renderer recognises a rectangle only when
  // its two triangles share the top-left to bottom-right diagonal.
  int start = 0;
  // With y up, the top-left corner has the smallest x - y. For (0,0), (10,0), (10,5), (0,5) the
  // values are 0, 10, 5 and -5, so the fan starts at (0,5) and its diagonal runs to (10,0).
  for (int i = 1; i < n; ++i) {
    const glm::vec2 p = outline[i].position, best = outline[start].position;
    if (p.x - p.y < best.x - best.y) start = i;
  }
  const int base = static_cast<int>(vertices_.size());
  DrawCommand& command = CommandFor(state);
  for (int i = 0; i < n; ++i) vertices_.push_back(outline[(start + i) % n]);
  for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
  command.indexCount += 3 * (n - 2);
}

void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::Sort() {
  std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
    if (a.state.layer != b.state.layer) return a.state.layer < b.state.layer;
    return a.state.order < b.state.order;
  });
}

int DrawSources::Add(Source source) {
  SourceTable& table = Sources();
  // Ids only count up, so removing an old id again cannot hit a source added later.
  const int id = table.nextId++;
  table.sources.emplace(id, std::move(source));
  return id;
}

void DrawSources::Remove(int id) { Sources().sources.erase(id); }

void DrawSources::CollectInto(DrawList& list) {
  // Copy: a source may add or remove sources.
  std::vector<Source> run;
  // A source removed during the pass therefore still runs this time, and one added waits for the
  // next pass.
  for (const auto& [id, source] : Sources().sources) run.push_back(source);
  for (const Source& source : run) source(list);
}

}  // namespace engine
