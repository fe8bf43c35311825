#include "game/screens/screens_registration.h"

#include "game/screens/bg_fitters.h"

void RegisterScreenComponents() { RegisterBgFitters(); }
