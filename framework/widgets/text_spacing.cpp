/*
 * Widens a label after its mesh is built by shifting vertices of the triangle stream. ModifyMesh
 * walks the generator's lines and the stream in step, giving each line the run of vertices its
 * quads occupy, and SpaceLine moves the quads inside that run. Both depend on the quads standing
 * in the stream in character order.
 */
#include "framework/widgets/text_spacing.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace {

int QuadsIn(const engine::TextGenerator& generator, int first, int last) {
  int quads = 0;
  for (int i = first; i < last; ++i) quads += generator.HasQuad(i) ? 1 : 0;
  return quads;
}

}  // namespace

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Error("Missing Text component");
    return;
  }
  const engine::TextGenerator& generator = text->cachedTextGenerator();
  vh.GetUIVertexStream(stream_);
  const std::vector<engine::UILineInfo>& lines = generator.lines();
  // The smaller count keeps the indices within both the visible characters and the generator's
  // text.
  const int shown = std::min(generator.characterCountVisible(), static_cast<int>(generator.text().size()));
  int firstVertex = 0;
  for (size_t k = 0; k < lines.size() && lines[k].startCharIdx < shown; ++k) {
    const int first = lines[k].startCharIdx;
    const int last = k + 1 < lines.size() ? std::min(lines[k + 1].startCharIdx, shown) : shown;
    const Line line(firstVertex, QuadsIn(generator, first, last));
    SpaceLine(generator, first, last, line);
    // EndVertexIndex is inclusive. A line without quads starting at 12 ends at 11, so the next one
    // starts at 12 again.
    firstVertex = line.EndVertexIndex() + 1;
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream_);
}

void TextSpacing::SpaceLine(const engine::TextGenerator& generator, int first, int last, const Line& line) {
  int vertex = line.StartVertexIndex();
  int before = 0;  // characters before the current one on this line
  for (int i = first; i < last; ++i) {
    if (generator.HasQuad(i)) {
      // With a spacing of 2, the "b" of "a b" has two characters before it, the space included,
      // and moves by 4.
      const float dx = _textSpacing * static_cast<float>(before);
      // The limit holds the writes inside this line's run and inside the stream, even when fewer
      // vertices exist than the quads call for.
      const int end = std::min({vertex + 6, line.EndVertexIndex() + 1, static_cast<int>(stream_.size())});
      for (int j = vertex; j < end; ++j) stream_[static_cast<size_t>(j)].position.x += dx;
      vertex += 6;
    }
    // Counted after the move, so a character never shifts itself; one without a quad still counts
    // if it has a width.
    if (generator.characters()[static_cast<size_t>(i)].charWidth > 0) ++before;
  }
}
