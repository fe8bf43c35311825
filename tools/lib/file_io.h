#pragma once
// Whole-file reads and writes for the build tools.
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace tools {

/// The file's bytes as a text (unchanged), or why it could not be read.
engine::Result<std::string> ReadFile(const std::string& path);

/// Writes the bytes, creating missing parent folders; a failed write leaves no partial file.
engine::Status WriteFile(const std::string& path, engine::BytesView bytes);

}  // namespace tools
