#pragma once
// A callback with an identity, as a delegate has one: the same operation of the same owner is the
// same callback, and a wrapped function object is equal to its copies, so a list can find and
// remove what was added to it.
#include <functional>
#include <memory>
#include <utility>

template <class... Args>
class IdentifiedAction {
 public:
  using Function = std::function<void(Args...)>;

  template <class Owner>
  IdentifiedAction(Owner* owner, void (Owner::*method)(Args...))
      : identity_(std::make_shared<MethodIdentity<Owner>>(owner, method)),
        call_([owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }) {}

  /// A function object; its identity is this handle and every copy of it.
  IdentifiedAction(Function function)  // NOLINT: implicit, so lambdas register directly
      : identity_(std::make_shared<HandleIdentity>()), call_(std::move(function)) {}

  void operator()(Args... args) const {
    if (call_) call_(std::forward<Args>(args)...);
  }
  bool operator==(const IdentifiedAction& other) const { return identity_->Equals(*other.identity_); }

 private:
  struct Identity {
    virtual ~Identity() = default;
    virtual bool Equals(const Identity& other) const = 0;
  };
  struct HandleIdentity final : Identity {
    bool Equals(const Identity& other) const override { return this == &other; }
  };
  template <class Owner>
  struct MethodIdentity final : Identity {
    MethodIdentity(Owner* o, void (Owner::*m)(Args...)) : owner(o), method(m) {}
    bool Equals(const Identity& other) const override {
      const auto* same = dynamic_cast<const MethodIdentity*>(&other);
      return same != nullptr && same->owner == owner && same->method == method;
    }
    Owner* owner;
    void (Owner::*method)(Args...);
  };

  std::shared_ptr<const Identity> identity_;
  Function call_;
};
