/*
 * Registers the background fitters, then hands over the screens' callbacks.
 */
#include "game/screens/screens_registration.h"

#include "game/screens/bg_fitters.h"
#include "game/screens/screen_events.h"

void RegisterScreenComponents() {
  RegisterBgFitters();
  HandScreenEvents();
}
