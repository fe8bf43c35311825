/*
 * Calls each module's registration in turn, the engine's before the framework's, prizes',
 * withdraw's and game's. RunApp calls it before loading the first scene; a new module with
 * components of its own needs its call added here.
 */
#include "app/src/registration.h"

#include "engine/audio/registration.h"
#include "engine/core/component_registry.h"
#include "engine/render/render_components.h"
#include "engine/tween/registration.h"
#include "engine/ui/registration.h"
#include "framework/registration.h"
#include "game/registration.h"
#include "prizes/registration.h"
#include "withdraw/registration.h"

namespace brimful {

void RegisterAllComponents() {
  engine::RegisterCoreComponents();
  engine::RegisterRenderComponents();
  engine::RegisterAudioComponents();
  engine::RegisterTweenComponents();
  engine::RegisterUiComponents();
  RegisterFrameworkComponents();
  PrizeGame::RegisterPrizeComponents();
  WithdrawComponent::RegisterWithdrawComponents();
  RegisterGameComponents();
}

}  // namespace brimful
