#pragma once
// A file read as it is: the config tables, the A/B default table and other data files.
#include <string>

#include "engine/base/bytes.h"

namespace engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::string content) : name_(std::move(name)), content_(std::move(content)) {}

  /// The file name without folder or extension.
  const std::string& name() const { return name_; }
  /// The file's content, unchanged (UTF-8 for text files).
  const std::string& text() const { return content_; }
  BytesView bytes() const { return AsBytes(content_); }

 private:
  std::string name_;
  std::string content_;
};

}  // namespace engine
