#pragma once
// The holder behind each module's face: it is itself a face with the module's defaults, and hands
// callers whichever face the host installed, or itself until one is.
#include <memory>
#include <utility>

namespace Common {

/// Holder is the module's face class (deriving from this), Face its interface.
template <class Holder, class Face>
class FaceHolder : public Face {
 public:
  static Holder& Self() {
    static Holder self;
    return self;
  }
  /// The face every caller uses.
  static Face& Instance() { return *Self().face_; }

  /// Installs a face; an empty one puts the holder's own defaults back.
  void AssembleAppFace(std::shared_ptr<Face> appFace) {
    installed_ = std::move(appFace);
    face_ = installed_ ? installed_.get() : this;
  }

 protected:
  FaceHolder() = default;

 private:
  Face* face_ = this;
  std::shared_ptr<Face> installed_;
};

}  // namespace Common
