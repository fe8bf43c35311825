/*
 * Moves whole files between disk and memory in binary mode, so line endings stay untouched, and
 * reports failures as results.
 */
#include "tools/lib/file_io.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tools {

engine::Result<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return engine::Fail("cannot open " + path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return engine::Fail("cannot read " + path);
  return bytes;
}

engine::Status WriteFile(const std::string& path, engine::BytesView bytes) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error is ignored here because a missing folder makes the open below fail.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so a late write error shows only after this and the check must
  // follow it.
  out.close();
  if (out) return {};
  std::filesystem::remove(path, error);
  return engine::Fail("cannot write " + path);
}

}  // namespace tools
