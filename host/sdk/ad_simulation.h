#pragma once
// The part every simulated advert network shares: answering a load as the unit's profile says, and
// showing a loaded advert as a full-screen view whose events go back to the network's thread.
#include <functional>
#include <string>

#include "host/advert/advert_view.h"
#include "host/device/device_profile.h"
#include "host/host.h"

namespace host {

/// An advert error in the network's own code.
struct AdError {
  int code = 0;
  std::string message;
};

/// The errors a network reports in its own codes.
struct NetworkErrors {
  AdError offline;
  AdError alreadyShowing;
};

/// What to call when a load fills or fails.
struct LoadAnswer {
  std::function<void()> filled;
  std::function<void(const AdError&)> failed;
};

/// After the unit's delay, on `thread`: the fill, or the failure; a silent unit never answers. With
/// the phone offline every load fails with `errors.offline` after the delay.
void AnswerLoad(Host& host, HostThread thread, const AdBehaviour& behaviour, const NetworkErrors& errors,
                LoadAnswer answer);

/// What to call as a shown advert goes through its life.
struct ShowEvents {
  std::function<void()> displayed;
  std::function<void(const AdError&)> displayFailed;
  std::function<void()> clicked;
  std::function<void()> rewarded;
  std::function<void()> closed;
};

/// Shows a loaded advert at the start of the next frame; each event is then posted to `thread`. A
/// unit that fails to display, or another advert already on screen, gives displayFailed instead.
void ShowLoadedAdvert(Host& host, HostThread thread, AdvertKind kind, const AdBehaviour& behaviour,
                      const NetworkErrors& errors, ShowEvents events);

/// Writes one advert line to the event log: {"unit", "network", ...extra}.
void LogAdvert(Host& host, const std::string& source, const std::string& event, const std::string& unit,
               engine::Json extra = engine::Json::object());

}  // namespace host
