#pragma once
// The notice bus: a module sends a notice (an id and a payload) and every callback registered for the
// id runs at once, in registration order, on the sender's thread (the main thread in every use).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

/// A notice callback with an identity: the same operation of the same owner is the same callback,
/// and a wrapped function object is equal to its copies, so Remove finds what Register added.
class NoticeAction {
 public:
  using Function = std::function<void(int, const std::any&)>;

  template <class Owner>
  NoticeAction(Owner* owner, void (Owner::*method)(int, const std::any&))
      : identity_(std::make_shared<MethodIdentity<Owner>>(owner, method)),
        call_([owner, method](int type, const std::any& notice) { (owner->*method)(type, notice); }) {}

  /// A function object; its identity is this handle and every copy of it.
  NoticeAction(Function function)  // NOLINT: implicit, so lambdas register directly
      : identity_(std::make_shared<HandleIdentity>()), call_(std::move(function)) {}

  void operator()(int type, const std::any& notice) const {
    if (call_) call_(type, notice);
  }
  bool operator==(const NoticeAction& other) const { return identity_->Equals(*other.identity_); }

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
    MethodIdentity(Owner* o, void (Owner::*m)(int, const std::any&)) : owner(o), method(m) {}
    bool Equals(const Identity& other) const override {
      const auto* same = dynamic_cast<const MethodIdentity*>(&other);
      return same != nullptr && same->owner == owner && same->method == method;
    }
    Owner* owner;
    void (Owner::*method)(int, const std::any&);
  };

  std::shared_ptr<const Identity> identity_;
  Function call_;
};

class NoticeCenter {
 public:
  static NoticeCenter& Instance();

  /// Adds the callback after those already registered for the id; twice registered runs twice.
  void Register(int type, NoticeAction action);
  /// Removes the last registration of an equal callback; an id left without callbacks is dropped.
  /// Unknown ids and callbacks are ignored.
  void Remove(int type, const NoticeAction& action);
  /// Runs every callback of the id in registration order before it returns. Callbacks registered
  /// or removed while the notice is being sent take effect from the next notice.
  void SentNotification(int type, const std::any& notice = {});

 private:
  std::map<int, std::vector<NoticeAction>> m_NoticeDict;
};
