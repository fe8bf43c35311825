/*
 * Simulates and draws short-lived particles. Play and Stop reach every system in the object's
 * hierarchy, and each system adds to or clears its own list. Update moves and ages the particles
 * and drops the expired ones; Draw turns the rest into one screen-space quad each, deriving size
 * and colour from age.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"

namespace engine {

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Calls Burst rather than Play on each system, since Play would walk the children again and fire
  // nested systems more than once.
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) system->Burst();
}

void ParticleSystem::Stop() {
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) system->Clear();
}

void ParticleSystem::Burst() {
  const glm::vec3 origin = transform()->position();
  const glm::vec3 up = glm::normalize(transform()->up());
  const float base = std::atan2(up.y, up.x);
  // Half the spread lies on each side of up: with up at 90 degrees and a spread of 90, angles run
  // from 45 to 135.
  const float half = glm::radians(std::clamp(spread, 0.f, 360.f)) / 2;
  for (int i = 0; i < burstCount; ++i) {
    const float angle = base + random_.Range(-half, half);
    particles_.push_back({origin, glm::vec3(std::cos(angle), std::sin(angle), 0) * startSpeed, 0});
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  for (Particle& p : particles_) {
    // Velocity changes before position, so a step already uses the new speed: at 3 up, gravity 10
    // and dt 0.1, speed becomes 2 and the particle rises 0.2.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= startLifetime; });
}

void ParticleSystem::Draw(DrawList& list, const CameraView& view) {
  if (particles_.empty()) return;
  const std::shared_ptr<Texture> texture = sprite ? sprite->texture() : nullptr;
  const DrawState state = StateFor(texture);
  // StateFor may have swapped in the material's texture, where the sprite's rect would pick the
  // wrong part.
  const bool spriteUv = sprite && state.texture == sprite->texture();
  const Color tint = Tint();
  for (const Particle& p : particles_) {
    const float life = startLifetime > 0 ? std::clamp(p.age / startLifetime, 0.f, 1.f) : 1.f;
    const float half = (startSize + (endSize - startSize) * life) / 2;
    const SDL_Color color = ToVertexColor(Color::Lerp(startColor, endColor, life) * tint);
    const glm::vec2 c = view.ToScreen(p.position);
    const glm::vec2 h = glm::vec2(half) * view.pixelsPerUnit;
    // Sprites keep their rect; the material's own texture is used whole.
    const glm::vec2 uv0 = spriteUv ? sprite->UvAt({0, 1}) : glm::vec2(0);
    const glm::vec2 uv1 = spriteUv ? sprite->UvAt({1, 0}) : glm::vec2(1);
    const Vertex quad[4] = {{{c.x - h.x, c.y + h.y}, color, uv0},
                            {{c.x + h.x, c.y + h.y}, color, {uv1.x, uv0.y}},
                            {{c.x + h.x, c.y - h.y}, color, uv1},
                            {{c.x - h.x, c.y - h.y}, color, {uv0.x, uv1.y}}};
    list.AddConvex(state, quad);
  }
}

}  // namespace engine
