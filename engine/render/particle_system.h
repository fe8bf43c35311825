#pragma once
// A small burst effect: Play sends burstCount particles out from the object's position, spread
// over `spread` degrees around its up direction; each flies at startSpeed, falls with `gravity`
// (world units per second squared), and blends its colour and size from start to end over its
// lifetime. Particles live in world space and draw as the sprite (or the material's texture, or
// plain squares) in this renderer's sorting order.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  int burstCount = 20;
  float startLifetime = 1;
  float startSpeed = 3;
  float gravity = 0;
  float spread = 360;
  Color startColor = Color::White();
  Color endColor = Color(1, 1, 1, 0);
  float startSize = 0.2f;
  float endSize = 0.2f;
  bool playOnAwake = false;
  std::shared_ptr<Sprite> sprite;

  /// Starts a new burst here and in every particle system below this object.
  void Play();
  /// Clears every particle here and below.
  void Stop();
  /// True while any particle of this system is alive.
  bool isPlaying() const { return !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seeds the directions, for repeatable effects.
  void SetSeed(uint32_t seed) { random_.InitState(seed); }

  void Start() override;
  void Update() override;
  void Draw(DrawList& list, const CameraView& view) override;

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
  };
  void Burst();
  void Clear() { particles_.clear(); }

  std::vector<Particle> particles_;
  Random random_;
};

}  // namespace engine
