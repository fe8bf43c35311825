#pragma once
// A video file found by resource path. The engine has no video decoder: a clip names its file for
// whoever plays it.
#include <string>

namespace engine {

class VideoClip {
 public:
  VideoClip(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}

  /// The file name without folder or extension.
  const std::string& name() const { return name_; }
  /// Where the video file is on disk.
  const std::string& file() const { return file_; }

 private:
  std::string name_;
  std::string file_;
};

}  // namespace engine
