#pragma once
// Registers the render module's component types and asset loaders with the template system:
// Camera, SpriteRenderer, LineRenderer, ParticleSystem, BoxCollider2D, CircleCollider2D, and
// {"asset": path} for sprites and textures (sprite.h) and materials (material.h).
namespace engine {
void RegisterRenderComponents();
}
