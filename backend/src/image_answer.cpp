/*
 * Builds PNG pictures in memory from nothing but a request path. AnswerImage cuts the size and
 * name out of the path, checks both sides through Side and hashes the name into a colour. SolidPng
 * then writes the raw rows, compresses them with zlib and wraps them in the three chunks a minimal
 * PNG needs.
 */
#include "backend/src/image_answer.h"

#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <vector>

namespace backend {
namespace {

// Most significant byte first, as PNG wants: 300 becomes 00 00 01 2c.
void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  // The length covers the data alone, while the checksum below covers type and data together.
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  std::string typed(type, 4);
  typed += data;
  out += typed;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

std::optional<int> Side(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "64a" fails although from_chars reads 64 from it.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxImageSide) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string SolidPng(int width, int height, unsigned rgb) {
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  std::vector<Bytef> rows;
  // One filter byte plus three colour bytes per pixel in a row: 2 x 2 needs 2 * (2 * 3 + 1) = 14.
  rows.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      rows.push_back(static_cast<Bytef>(rgb >> 16));
      rows.push_back(static_cast<Bytef>(rgb >> 8));
      rows.push_back(static_cast<Bytef>(rgb));
    }
  }
  // The worst-case size; compress2 replaces it with the real one, and the string is then cut to
  // that.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 6);
  packed.resize(packedSize);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

std::optional<std::string> AnswerImage(const Route& route, std::string_view target) {
  std::string_view path = target.substr(0, target.find('?'));
  if (path.size() <= route.path.size() + 1) return std::nullopt;
  // Skips the route's path by length alone, so the target must already have matched the route. For
  // route "/img", "/img/64x32/a.png?v=1" leaves "64x32/a.png".
  std::string_view rest = path.substr(route.path.size() + 1);
  size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view size = rest.substr(0, slash);
  std::string_view name = rest.substr(slash + 1);
  size_t cross = size.find('x');
  if (cross == std::string_view::npos || !name.ends_with(".png") || name.size() <= 4) return std::nullopt;
  std::optional<int> width = Side(size.substr(0, cross));
  std::optional<int> height = Side(size.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  // The mask keeps 24 bits for red, green and blue. The size has no part in the colour, and
  // std::hash promises equal results only within one run.
  return SolidPng(*width, *height, static_cast<unsigned>(std::hash<std::string_view>{}(name)) & 0xffffffu);
}

}  // namespace backend
