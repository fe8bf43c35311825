// Templates, scenes and prefabs as the asset folder hands them over: parsed, built into a running
// world, then destroyed again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"

namespace {
// Declared in its own short unnamed namespace so that the range macro below can name it from
// global scope before Probe uses it.
enum class Mode { Off, Slow, Fast };
}  // namespace
BRIMFUL_ENUM_RANGE(Mode, Off, Fast);

namespace {

// One field of every kind a template may set.
struct Probe : engine::Behaviour {
  int count = 0;
  // Narrower than the int above, so a number such as 300 fits there but not here.
  std::uint8_t small = 0;
  float speed = 0;
  double weight = 0;
  bool on = false;
  Mode mode = Mode::Off;
  std::string label;
  glm::vec3 position{0};
  engine::Color tint;
  std::vector<glm::vec2> path;
  // Holds exactly two elements, unlike the path above, so lists of another length meet a fixed
  // size.
  std::array<int, 2> pair{};
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> partner;
};

// One engine serves every input of the process. It is constructed before the registration, and the
// static initialiser makes Probe register once instead of on each call.
engine::Engine& Running() {
  static engine::Engine running;
  static const bool registered = [] {
    engine::ComponentRegistry::Register<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("small", &Probe::small)
        .Field("speed", &Probe::speed)
        .Field("weight", &Probe::weight)
        .Field("on", &Probe::on)
        .Field("mode", &Probe::mode)
        .Field("label", &Probe::label)
        .Field("position", &Probe::position)
        .Field("tint", &Probe::tint)
        .Field("path", &Probe::path)
        .Field("pair", &Probe::pair)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner);
    return true;
  }();
  (void)registered;
  return running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& running = Running();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Result<std::shared_ptr<const engine::Template>> parsed = engine::Template::Parse(text, "fuzz");
  if (!parsed.Ok()) return 0;
  // The engine outlives this input, so what gets built is destroyed again; otherwise objects would
  // pile up from one input to the next.
  if (engine::Result<engine::GameObject*> built = engine::Instantiate(**parsed); built.Ok()) {
    engine::GameObject::Destroy(*built);
  }
  // Builds the same parsed template a second way, even when the first build failed.
  if (engine::Result<std::vector<engine::GameObject*>> scene = engine::InstantiateScene(**parsed); scene.Ok()) {
    for (engine::GameObject* root : *scene) engine::GameObject::Destroy(root);
  }
  // Runs after the Destroy calls for each text that parsed, whether or not either build succeeded.
  running.RunFrame();
  return 0;
}
