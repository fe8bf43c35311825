#pragma once
// The base of singleton models: the one instance of T, made on first access, keeps the views that
// registered with it and passes each data change to them as UpdateData(code). Views are held
// weakly, so a view the manager unloaded is skipped. Main thread only.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "framework/ui/i_view.h"

template <class T>
class BaseModel {
 public:
  virtual ~BaseModel() = default;
  BaseModel(const BaseModel&) = delete;
  BaseModel& operator=(const BaseModel&) = delete;

  static T& Instance() {
    if (!instance_) instance_.reset(new T());
    return *instance_;
  }

  /// Appends the view; an absent or already registered view is ignored.
  void RegisterDataUpdate(const std::shared_ptr<IView>& view) {
    if (!view || IndexOf(view.get()) >= 0) return;
    m_DataUpdateViews.push_back(view);
  }
  void UnRegisterDataUpdate(const std::shared_ptr<IView>& view) {
    const int index = IndexOf(view.get());
    if (index >= 0) m_DataUpdateViews.erase(m_DataUpdateViews.begin() + index);
  }
  /// Calls UpdateData(code) on every registered view in registration order; a view that throws is
  /// logged and the others still get the change.
  void DataUpdate(int code) {
    const std::vector<std::weak_ptr<IView>> views = m_DataUpdateViews;
    for (const std::weak_ptr<IView>& weak : views) {
      std::shared_ptr<IView> view = weak.lock();
      if (!view) continue;
      try {
        view->UpdateData(code);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("DataUpdate: ") + e.what());
      }
    }
  }

 protected:
  BaseModel() = default;

 private:
  int IndexOf(const IView* view) const {
    for (size_t i = 0; i < m_DataUpdateViews.size(); ++i) {
      if (m_DataUpdateViews[i].lock().get() == view) return static_cast<int>(i);
    }
    return -1;
  }

  static inline std::unique_ptr<T> instance_;
  std::vector<std::weak_ptr<IView>> m_DataUpdateViews;
};
