#pragma once
// Weak handles to engine objects. A destroyed object reads as gone through every Ref that points at it,
// so game code may keep Refs across frames where it would otherwise keep dangling pointers.
#include <memory>
#include <type_traits>

namespace engine {

class Object;

/// Shared by an object and every Ref to it; the object clears it when it is destroyed.
struct ObjectToken {
  Object* object = nullptr;
};

/// Base of everything a Ref can point at: game objects and components.
class Object {
 public:
  Object() : token_(std::make_shared<ObjectToken>(ObjectToken{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->object = nullptr; }

  /// True once Destroy has been asked for; the object stays readable until the end of the frame.
  bool IsDestroying() const { return destroying_; }
  const std::shared_ptr<ObjectToken>& Token() const { return token_; }

 private:
  friend class World;
  void MarkDestroying() { destroying_ = true; }

  std::shared_ptr<ObjectToken> token_;
  bool destroying_ = false;
};

template <class T>
/// A weak handle to an object of type T; reads as null once the object is destroyed.
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : token_(object ? object->Token() : nullptr) {}  // NOLINT: implicit like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : token_(other.Token()) {}  // NOLINT

  /// The object, or nullptr once it has been destroyed.
  T* Get() const { return token_ && token_->object ? static_cast<T*>(token_->object) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { token_.reset(); }
  const std::shared_ptr<ObjectToken>& Token() const { return token_; }

 private:
  std::shared_ptr<ObjectToken> token_;
};

}  // namespace engine
