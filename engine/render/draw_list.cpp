#include "engine/render/draw_list.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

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
    if (last.state.SameBatch(state) && last.firstIndex + last.indexCount == static_cast<int>(indices_.size())) {
      return last;
    }
  }
  commands_.push_back({state, static_cast<int>(indices_.size()), 0});
  return commands_.back();
}

void DrawList::Add(const DrawState& state, std::span<const Vertex> vertices, std::span<const int> indices) {
  const int count = static_cast<int>(vertices.size());
  if (indices.empty() ? count < 3 : indices.size() < 3) return;
  for (int i : indices) {
    if (i < 0 || i >= count) return;
  }
  const int base = static_cast<int>(vertices_.size());
  DrawCommand& command = CommandFor(state);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const size_t before = indices_.size();
  if (indices.empty()) {
    for (int i = 0; i + 2 < count; i += 3) {
      indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
    }
  } else {
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
  }
  command.indexCount += static_cast<int>(indices_.size() - before);
}

void DrawList::AddQuad(const DrawState& state, const Vertex (&corners)[4]) {
  static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
  Add(state, corners, kQuad);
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
  const int id = table.nextId++;
  table.sources.emplace(id, std::move(source));
  return id;
}

void DrawSources::Remove(int id) { Sources().sources.erase(id); }

void DrawSources::CollectInto(DrawList& list) {
  // Copy: a source may add or remove sources.
  std::vector<Source> run;
  for (const auto& [id, source] : Sources().sources) run.push_back(source);
  for (const Source& source : run) source(list);
}

}  // namespace engine
