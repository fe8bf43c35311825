#pragma once
// The kind and size of an encoded picture, read from its header before anything is decoded, so a
// small file that claims a huge picture is refused without allocating its pixels.
#include <optional>
#include <string_view>

namespace engine {

/// An encoded picture's format and size in pixels, as its header says.
struct ImageShape {
  enum class Kind { Png, Jpeg };
  Kind kind;
  int width = 0;
  int height = 0;
};

/// The shape a PNG or JPEG header declares; none for any other bytes or a header cut short.
std::optional<ImageShape> PeekImageShape(std::string_view bytes);

}  // namespace engine
