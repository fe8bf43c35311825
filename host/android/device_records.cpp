/*
 * Stores what the game asked the phone to do and passes toasts on for display. One mutex guards
 * the lists, the counter and the presenter, and the getters return copies so that callers can walk
 * them without holding it. Recording and showing a toast are separate steps: ShowToast adds
 * nothing to the list.
 */
#include "host/android/device_records.h"

#include "engine/base/log.h"
#include "host/android/toast_view.h"

namespace host {

void DeviceRecords::SetToastPresenter(ToastPresenter presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

void DeviceRecords::AddToast(ToastRecord toast) {
  std::lock_guard lock(mutex_);
  toasts_.push_back(std::move(toast));
}

void DeviceRecords::ShowToast(const ToastRecord& toast) const {
  // The presenter is copied under the lock and called after its release. The mutex isn't
  // recursive, so a presenter that called back into toasts() or AddToast would otherwise deadlock.
  ToastPresenter presenter;
  {
    std::lock_guard lock(mutex_);
    presenter = presenter_;
  }
  if (presenter) {
    presenter(toast);
    return;
  }
  engine::Log::Info("Toast: " + toast.text);
  ToastView::Show(toast.text, toast.duration);
}

void DeviceRecords::AddVibration(VibrationRecord vibration) {
  std::lock_guard lock(mutex_);
  vibrations_.push_back(std::move(vibration));
}

void DeviceRecords::AddWebPage(std::string url) {
  std::lock_guard lock(mutex_);
  webPages_.push_back(std::move(url));
}

void DeviceRecords::AddCrashRequest() {
  std::lock_guard lock(mutex_);
  ++crashRequests_;
}

std::vector<ToastRecord> DeviceRecords::toasts() const {
  std::lock_guard lock(mutex_);
  return toasts_;
}

std::vector<VibrationRecord> DeviceRecords::vibrations() const {
  std::lock_guard lock(mutex_);
  return vibrations_;
}

std::vector<std::string> DeviceRecords::webPages() const {
  std::lock_guard lock(mutex_);
  return webPages_;
}

int DeviceRecords::crashRequests() const {
  std::lock_guard lock(mutex_);
  return crashRequests_;
}

}  // namespace host
