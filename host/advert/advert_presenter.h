#pragma once
// Puts simulated adverts on screen for the networks: one full-screen view per shown advert, kept
// across scene loads until it closes. Main thread only.
#include <vector>

#include "engine/core/ref.h"
#include "host/advert/advert_view.h"

namespace host {

class AdvertPresenter {
 public:
  AdvertPresenter() = default;
  AdvertPresenter(const AdvertPresenter&) = delete;
  AdvertPresenter& operator=(const AdvertPresenter&) = delete;

  /// Shows an advert now; its callbacks follow on the main thread from the next frame on.
  AdvertView* Show(AdvertShow show);
  /// The advert on top, or nullptr.
  AdvertView* Top() const;
  /// Closes every advert without telling its network (the host is ending).
  void DetachAll();

 private:
  std::vector<engine::Ref<AdvertView>> views_;
};

}  // namespace host
