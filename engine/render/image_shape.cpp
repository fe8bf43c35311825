/*
 * Finds a picture's pixel size from its leading bytes alone, trying the fixed PNG layout first and
 * then walking JPEG segments, with bounds checked before each number is read.
 */
#include "engine/render/image_shape.h"

#include <cstdint>

namespace engine {
namespace {

// The caller must ensure at + count fits in `bytes`. The unsigned cast stops bytes from 0x80 up
// sign-extending over higher bits: 0x02 0x80 gives 640.
std::uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<ImageShape> Png(std::string_view bytes) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint32_t width = BigEndian(bytes, 16, 4);
  const std::uint32_t height = BigEndian(bytes, 20, 4);
  // Larger values would not fit the int fields.
  if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
  return ImageShape{ImageShape::Kind::Png, static_cast<int>(width), static_cast<int>(height)};
}

// The first start-of-frame marker gives the size; the segments before it are skipped by length.
std::optional<ImageShape> Jpeg(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.substr(0, 2) != "\xff\xd8") return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xff) {
      // Stepping one byte lets the last 0xff pair with the marker code.
      ++at;  // fill byte
      continue;
    }
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;  // markers without a segment
      continue;
    }
    const size_t length = BigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    // 0xc4, 0xc8 and 0xcc fall inside the range but are not frame headers.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // Marker, length, precision, height and width take nine bytes; the length covers seven of
      // them.
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      const int height = static_cast<int>(BigEndian(bytes, at + 5, 2));
      const int width = static_cast<int>(BigEndian(bytes, at + 7, 2));
      if (width == 0 || height == 0) return std::nullopt;
      return ImageShape{ImageShape::Kind::Jpeg, width, height};
    }
    // The length counts its own two bytes but not the marker's: from 2, length 16 leads to 20.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageShape> PeekImageShape(std::string_view bytes) {
  if (std::optional<ImageShape> png = Png(bytes)) return png;
  return Jpeg(bytes);
}

}  // namespace engine
