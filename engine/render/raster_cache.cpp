/*
 * Stores rasterised pictures as files made of a fixed header followed by tightly packed RGBA rows.
 * SourceOf digests everything the pixels depend on, and that digest travels in the header. Find,
 * ReadInto and Peek all go through OpenEntry, which accepts a file only when its header, digest
 * and exact size fit, and leaves it positioned at the first pixel. Keep writes entries in the same
 * layout, so it and OpenEntry have to change together. Failures are reported as an empty result or
 * false, and the caller can then rasterise again.
 */
#include "engine/render/raster_cache.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/base/bytes.h"
#include "engine/base/digest.h"
#include "engine/core/application.h"

namespace engine::raster_cache {
namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 8> kMagic = {'B', 'R', 'M', 'R', 'G', 'B', 'A', '1'};
constexpr std::uint32_t kOpaque = 1;
constexpr std::uint32_t kLargestSide = 16384;

// Written and read as raw bytes, so the order and size of these fields are the file format. They
// come to 8 + 3 * 4 + 32 = 52 bytes with no padding.
struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t flags = 0;
  Source source{};
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

/// One entry per picture file and scale; a changed picture overwrites its own entry.
fs::path EntryPath(std::string_view file, float scale) {
  std::string key(file);
  key += '@';
  // Prints six decimals, so scales that differ only beyond them share a file name; the digest in
  // the header still tells them apart, and the later one kept replaces the earlier.
  key += std::to_string(scale);
  return fs::path(Folder()) / (Md5Hex(AsBytes(key)) + ".rgba");
}

/// The entry of `file` at `scale`, opened after its header, when it was made from `source` and is whole.
std::optional<std::pair<File, Header>> OpenEntry(std::string_view file, const Source& source, float scale) {
  if (Folder().empty()) return std::nullopt;
  const fs::path path = EntryPath(file, scale);
  File in(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  Header header;
  // The side limits are checked before any size is computed from them. At 16384 x 16384 the pixels
  // take 1 GiB, and both sides fit the int casts made by the callers.
  if (std::fread(&header, sizeof header, 1, in.get()) != 1 || header.magic != kMagic ||
      header.source != source || header.width == 0 || header.height == 0 ||
      header.width > kLargestSide || header.height > kLargestSide) {
    return std::nullopt;
  }
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  const std::uintmax_t rowBytes = std::uintmax_t{header.width} * 4;
  // An exact match rejects both cut-off and overlong files: a 2 x 3 picture must be 52 + 2 * 4 * 3
  // = 76 bytes. ReadRows can therefore expect every row to be there.
  if (ec || size != sizeof header + rowBytes * header.height) return std::nullopt;
  return std::pair{std::move(in), header};
}

bool ReadRows(std::FILE* in, std::uint8_t* pixels, int pitch, int width, int height) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // Rows that lie end to end are read in one go, straight into place rather than through the buffer.
  if (static_cast<size_t>(pitch) == rowBytes) return std::fread(pixels, rowBytes * static_cast<size_t>(height), 1, in) == 1;
  // With a wider pitch each row is placed on its own, and the padding bytes between rows are left
  // untouched.
  for (int y = 0; y < height; ++y) {
    if (std::fread(pixels + static_cast<std::ptrdiff_t>(y) * pitch, rowBytes, 1, in) != 1) return false;
  }
  return true;
}

}  // namespace

Source SourceOf(std::string_view svg, float scale) {
  // The scale's exact bits, so no two scales share an entry's digest.
  const SDL_version* image = IMG_Linked_Version();
  std::uint32_t scaleBits = 0;
  std::memcpy(&scaleBits, &scale, sizeof scaleBits);
  std::string text(svg);
  text += '\n';
  text += std::to_string(scaleBits);
  text += ' ';
  text += std::to_string(image->major) + '.' + std::to_string(image->minor) + '.' + std::to_string(image->patch);
  const Bytes digest = Sha256(AsBytes(text));
  Source out{};
  std::memcpy(out.data(), digest.data(), std::min(digest.size(), out.size()));
  return out;
}

// Empty when there is no data path; OpenEntry and Keep test for that first, so entries never land
// in a relative folder.
std::string Folder() {
  const std::string& data = Application::persistentDataPath();
  return data.empty() ? std::string() : (std::filesystem::path(data) / "raster-cache").string();
}

Kept Find(std::string_view file, const Source& source, float scale) {
  std::optional<std::pair<File, Header>> entry = OpenEntry(file, source, scale);
  if (!entry) return {};
  const Header& header = entry->second;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                        static_cast<int>(header.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  if (!ReadRows(entry->first.get(), static_cast<std::uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h)) {
    // The surface is handed to the caller only when complete, so a failed read has to free it
    // here.
    SDL_FreeSurface(surface);
    return {};
  }
  return {surface, (header.flags & kOpaque) != 0};
}

bool ReadInto(std::string_view file, const Source& source, float scale, void* pixels, int pitch, int width, int height) {
  std::optional<std::pair<File, Header>> entry = OpenEntry(file, source, scale);
  // Compared before any pixel is read, so a picture of another size leaves the buffer untouched;
  // only a read that fails midway can leave it partly filled.
  if (!entry || entry->second.width != static_cast<std::uint32_t>(width) ||
      entry->second.height != static_cast<std::uint32_t>(height)) {
    return false;
  }
  return ReadRows(entry->first.get(), static_cast<std::uint8_t*>(pixels), pitch, width, height);
}

std::optional<Shape> Peek(std::string_view file, const Source& source, float scale) {
  std::optional<std::pair<File, Header>> entry = OpenEntry(file, source, scale);
  if (!entry) return std::nullopt;
  const Header& header = entry->second;
  return Shape{static_cast<int>(header.width), static_cast<int>(header.height), (header.flags & kOpaque) != 0};
}

bool Keep(std::string_view file, const Source& source, float scale, const Kept& picture) {
  if (Folder().empty() || !picture.rgba) return false;
  const SDL_Surface& rgba = *picture.rgba;
  if (rgba.format->format != SDL_PIXELFORMAT_RGBA32 || rgba.w <= 0 || rgba.h <= 0) return false;
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  if (ec) return false;
  const fs::path path = EntryPath(file, scale);
  // Written aside and renamed, so a killed process never leaves half an entry under the real name.
  const fs::path partial = fs::path(path).concat(".part-" + std::to_string(getpid()));
  {
    File out(std::fopen(partial.c_str(), "wb"), &std::fclose);
    if (!out) return false;
    Header header;
    header.width = static_cast<std::uint32_t>(rgba.w);
    header.height = static_cast<std::uint32_t>(rgba.h);
    header.flags = picture.opaque ? kOpaque : 0;
    header.source = source;
    bool written = std::fwrite(&header, sizeof header, 1, out.get()) == 1;
    const size_t rowBytes = static_cast<size_t>(rgba.w) * 4;
    for (int y = 0; y < rgba.h && written; ++y) {
      // Steps by the surface's pitch but writes only width * 4 bytes, so row padding never reaches
      // the file and the size check in OpenEntry holds.
      written = std::fwrite(static_cast<const std::uint8_t*>(rgba.pixels) + y * rgba.pitch, rowBytes, 1, out.get()) == 1;
    }
    // Closed by hand because buffered data may fail to reach the disk only now. release() gives up
    // ownership first, so the File destructor does not close it a second time.
    if (std::fclose(out.release()) != 0) written = false;
    if (!written) {
      fs::remove(partial, ec);
      return false;
    }
  }
  // Replaces an older entry of the same name in one step, so a reader sees either the old file or
  // the new one.
  fs::rename(partial, path, ec);
  if (!ec) return true;
  fs::remove(partial, ec);
  return false;
}

}  // namespace engine::raster_cache
