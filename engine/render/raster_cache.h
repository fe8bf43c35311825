#pragma once
// Rasterised SVG pictures kept in the data folder ("raster-cache/"), so a picture is rasterised
// once per scale rather than at every start. An entry holds the pixels with a digest of the SVG
// text, the scale and the rasteriser's version; an entry that does not match, or is damaged, is
// ignored and made again. Without a data folder nothing is kept.
#include <SDL2/SDL_surface.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::raster_cache {

/// What a picture's pixels depend on: a digest of the SVG text, the scale and the rasteriser.
using Source = std::array<std::uint8_t, 32>;
Source SourceOf(std::string_view svg, float scale);

/// A rasterised picture: RGBA32 pixels and whether none of them is transparent at all.
struct Kept {
  SDL_Surface* rgba = nullptr;
  bool opaque = false;
};

/// The size of a kept picture, known from its entry's header without reading its pixels.
struct Shape {
  int width = 0;
  int height = 0;
  bool opaque = false;
};

/// The kept picture of `file` at `scale` made from `source`, or null pixels. The caller owns them.
Kept Find(std::string_view file, const Source& source, float scale);
/// Reads the kept picture's RGBA rows into `pixels` (rows `pitch` bytes apart), when it is kept and
/// exactly `width` x `height`; false (and `pixels` unspecified) otherwise.
bool ReadInto(std::string_view file, const Source& source, float scale, void* pixels, int pitch, int width, int height);
/// Whether Find would find the picture, and its size; reads only the entry's header.
std::optional<Shape> Peek(std::string_view file, const Source& source, float scale);
/// Keeps a picture for a later Find; false when it could not (which only costs the next start time).
bool Keep(std::string_view file, const Source& source, float scale, const Kept& picture);
/// The folder entries live in, empty without a data folder.
std::string Folder();

}  // namespace engine::raster_cache
