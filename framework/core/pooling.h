#pragma once
// Reuse of plain objects and lists, so code that needs a scratch list on every mesh rebuild does not
// allocate one each time. Elements belong to their pool, which creates them on demand; callers take
// one, use it and give it back exactly once.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/log.h"

namespace Pooling {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// A free element, or a new default one when none is free.
  T* Get() {
    T* element;
    if (m_Stack.empty()) {
      created_.push_back(std::make_unique<T>());
      element = created_.back().get();
    } else {
      element = m_Stack.back();
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  /// Gives an element back. Giving back the element that was given back last is refused with an
  /// error, so one element is never handed out twice.
  void Release(T* element) {
    if (element == nullptr) return;
    if (!m_Stack.empty() && m_Stack.back() == element) {
      engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Stack.push_back(element);
  }

  int countAll() const { return static_cast<int>(created_.size()); }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll() - countInactive(); }

 private:
  std::vector<T*> m_Stack;
  std::vector<std::unique_ptr<T>> created_;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
};

/// One shared pool of lists per element type; a list comes back empty however it was left.
template <class T>
class ListPool {
 public:
  static std::vector<T>* Get() { return s_ListPool().Get(); }
  static void Release(std::vector<T>* list) { s_ListPool().Release(list); }

 private:
  static ObjectPool<std::vector<T>>& s_ListPool() {
    static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
    return pool;
  }
};

}  // namespace Pooling
