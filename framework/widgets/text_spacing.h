#pragma once
// Extra letter spacing for the label beside it: on each line, a character moves right by
// _textSpacing (local units) for every character before it on that line. Characters are counted
// as the text generator lays the line out (docs/ui-text.md): every unit with an advance counts,
// spaces included, so gaps widen with the letters; mark-up, line feeds and the second half of a
// surrogate pair count for nothing, and a wrapped line starts afresh like one after a line feed.
// The first character of each line stays where it is.
#include <vector>

#include "engine/ui/base_mesh_effect.h"

namespace engine {
class TextGenerator;
}

class TextSpacing : public engine::BaseMeshEffect {
 public:
  /// One text line as a run of the triangle stream: six vertices for each of its `length` quads.
  class Line {
   public:
    Line(int startVertexIndex, int length)
        : _startVertexIndex(startVertexIndex), _endVertexIndex(startVertexIndex + 6 * length - 1), _vertexCount(6 * length) {}
    int StartVertexIndex() const { return _startVertexIndex; }
    int EndVertexIndex() const { return _endVertexIndex; }
    int VertexCount() const { return _vertexCount; }

   private:
    int _startVertexIndex;
    int _endVertexIndex;
    int _vertexCount;
  };

  float _textSpacing = 0;

  /// Without a Text on the object, logs "Missing Text component" and leaves the mesh alone.
  void ModifyMesh(engine::VertexHelper& vh) override;

 private:
  /// Moves the quads of the units [first, last) of one line, whose quads are `line` of the stream.
  void SpaceLine(const engine::TextGenerator& generator, int first, int last, const Line& line);

  std::vector<engine::UIVertex> stream_;
};
