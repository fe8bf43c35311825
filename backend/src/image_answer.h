#pragma once
// Pictures for the image downloads: "<route>/<W>x<H>/<name>.png" answers a W x H PNG whose colour
// follows the name, so every URL is a distinct picture of a known size.
#include <optional>
#include <string>
#include <string_view>

#include "backend/src/backend_config.h"

namespace backend {

/// Largest side served, so a request cannot make the stand-in build a huge picture.
inline constexpr int kMaxImageSide = 2048;

/// The PNG bytes; none for a path of another shape or a side outside 1..kMaxImageSide.
std::optional<std::string> AnswerImage(const Route& route, std::string_view target);

/// A width x height PNG of one opaque colour.
std::string SolidPng(int width, int height, unsigned rgb);

}  // namespace backend
