/*
 * Turns an advert unit's profile into the callbacks of a load or a show. AnswerLoad schedules at
 * most one answer on the network's thread. ShowLoadedAdvert moves to the main thread to put the
 * advert up, and each event hops back to the network's thread. The closures hold the host by
 * reference, so it must outlive them.
 */
#include "host/sdk/ad_simulation.h"

#include "host/advert/advert_presenter.h"
#include "host/event_log.h"

namespace host {
namespace {

// Wraps an event so it runs on `thread`.
std::function<void()> On(Host& host, HostThread thread, std::function<void()> event) {
  // An absent event stays an empty function; wrapping it would later post an empty function to the
  // thread.
  if (!event) return nullptr;
  return [&host, thread, event = std::move(event)] { host.Post(thread, event); };
}

}  // namespace

void AnswerLoad(Host& host, HostThread thread, const AdBehaviour& behaviour, const NetworkErrors& errors,
                LoadAnswer answer) {
  // Tested before the outcome, so while offline even a Silent unit answers, with the offline
  // error.
  if (host.profile().device.network == engine::NetworkReachability::NotReachable) {
    host.After(behaviour.delay, thread, [answer, error = errors.offline] { answer.failed(error); });
    return;
  }
  switch (behaviour.outcome) {
    case AdOutcome::Silent: return;
    case AdOutcome::Fail:
      host.After(behaviour.delay, thread,
                 [answer, error = AdError{behaviour.errorCode, behaviour.message}] { answer.failed(error); });
      return;
    case AdOutcome::Fill:
    // A DisplayFail unit loads normally; its error only appears in ShowLoadedAdvert.
    case AdOutcome::DisplayFail: host.After(behaviour.delay, thread, [answer] { answer.filled(); }); return;
  }
}

void ShowLoadedAdvert(Host& host, HostThread thread, AdvertKind kind, const AdBehaviour& behaviour,
                      const NetworkErrors& errors, ShowEvents events) {
  // The behaviour and errors are captured by copy because the caller's references need not last
  // until the main thread runs this.
  host.Post(HostThread::Main, [&host, thread, kind, behaviour, errors, events = std::move(events)] {
    // Checked on the main thread at show time, not when the caller asked. When the screen is busy
    // and the unit is also set to DisplayFail, the alreadyShowing error wins.
    const bool busy = host.adverts().Top() != nullptr;
    if (busy || behaviour.outcome == AdOutcome::DisplayFail) {
      const AdError error = busy ? errors.alreadyShowing : AdError{behaviour.errorCode, behaviour.message};
      if (events.displayFailed) host.Post(thread, [failed = events.displayFailed, error] { failed(error); });
      return;
    }
    AdvertShow show;
    show.kind = kind;
    show.network = behaviour.network;
    show.seconds = behaviour.seconds;
    show.grantsReward = behaviour.reward;
    show.onDisplayed = On(host, thread, events.displayed);
    show.onClicked = On(host, thread, events.clicked);
    show.onRewarded = On(host, thread, events.rewarded);
    show.onClosed = On(host, thread, events.closed);
    host.adverts().Show(std::move(show));
  });
}

void LogAdvert(Host& host, const std::string& source, const std::string& event, const std::string& unit,
               engine::Json extra) {
  engine::Json fields = {{"unit", unit}};
  // Extra fields are copied after "unit", so one with that same name would replace it.
  for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
  host.events().Write(source, event, std::move(fields));
}

}  // namespace host
