/*
 * Makes InitMgr and AudioMgr available to the component registry by name, then has the view
 * components registered too.
 */
#include "framework/registration.h"

#include "engine/core/component_registry.h"
#include "framework/core/audio_mgr.h"
#include "framework/core/init_mgr.h"
#include "framework/ui_registration.h"

void RegisterFrameworkComponents() {
  engine::ComponentRegistry::Register<InitMgr>("InitMgr");
  engine::ComponentRegistry::Register<AudioMgr>("AudioMgr");
  RegisterFrameworkViewComponents();
}
