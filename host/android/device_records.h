#pragma once
// What the phone was asked to do that has no effect on a desktop beyond being seen: toasts,
// vibrations, pages for the in-app web view, crash requests. Kept for tests and the developer, and
// handed to whoever shows them. Safe from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host {

struct ToastRecord {
  std::string text;
  /// Toast.LENGTH_SHORT (0) or LENGTH_LONG (1).
  int duration = 0;
};

struct VibrationRecord {
  enum class Kind { OneShot, Pattern, Cancel };
  Kind kind = Kind::OneShot;
  int64_t milliseconds = 0;
  std::vector<int64_t> pattern;
  int repeat = -1;
};

class DeviceRecords {
 public:
  /// Shows toasts on the main thread in place of the engine's own toast view.
  using ToastPresenter = std::function<void(const ToastRecord&)>;

  void SetToastPresenter(ToastPresenter presenter);
  /// Records a toast; ShowToast then hands it to the presenter (main thread).
  void AddToast(ToastRecord toast);
  void ShowToast(const ToastRecord& toast) const;
  void AddVibration(VibrationRecord vibration);
  void AddWebPage(std::string url);
  void AddCrashRequest();

  std::vector<ToastRecord> toasts() const;
  std::vector<VibrationRecord> vibrations() const;
  std::vector<std::string> webPages() const;
  int crashRequests() const;

 private:
  mutable std::mutex mutex_;
  ToastPresenter presenter_;
  std::vector<ToastRecord> toasts_;
  std::vector<VibrationRecord> vibrations_;
  std::vector<std::string> webPages_;
  int crashRequests_ = 0;
};

}  // namespace host
