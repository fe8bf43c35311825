#pragma once
// A running engine on a virtual clock of 0.05 s frames and one object to animate.
#include <gmock/gmock.h>

#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing {

inline constexpr double kFrame = 0.05;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    engine.SetVirtualFrameStep(kFrame);
    InstallTweens(engine);
  }
  /// Runs whole frames until `seconds` of virtual time have passed since the last call.
  void Run(double seconds) { engine.RunSeconds(seconds); }

  Engine engine;
  GameObject* object = GameObject::Create("target");
  Transform* transform = object->transform();
};

MATCHER_P(Vec3Near, expected, "") {
  return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f &&
         std::abs(arg.z - expected.z) < 1e-3f;
}

}  // namespace engine::testing
