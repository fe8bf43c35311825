/*
 * Tells the template system how to load render assets and which component properties it can read
 * and write. Three helpers add what a family of components has in common, then return the builder
 * so that each type can chain its own fields. The strings are the names templates use, so renaming
 * one breaks the templates that mention it, while renaming the C++ member alone does not.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Goes through SetEnabled rather than a plain field, so that switching a component from a template
// takes the same path as switching it from code.
template <class T>
void EnabledField(ComponentRegistry::Builder<T>& b) {
  b.template Property<bool>("enabled", [](const T& c) { return c.enabled(); },
                            [](T& c, bool on) { c.SetEnabled(on); });
}

// Registers T with the properties shared by all renderers. The accessors take T itself, because a
// pointer to an inherited member such as &T::sortingOrder has the base class Renderer in its type.
template <class T>
ComponentRegistry::Builder<T> RendererType(const char* name) {
  auto b = ComponentRegistry::Register<T>(name);
  EnabledField(b);
  b.template Property<int>("sortingOrder", [](const T& r) { return r.sortingOrder; },
                           [](T& r, int order) { r.sortingOrder = order; })
      .template Property<std::shared_ptr<Material>>(
          "material", [](const T& r) { return r.sharedMaterial(); },
          [](T& r, std::shared_ptr<Material> m) { r.SetSharedMaterial(std::move(m)); });
  return b;
}

// Counterpart of RendererType for colliders: each shape gets "enabled" and "offset", and adds only
// its own dimensions.
template <class T>
ComponentRegistry::Builder<T> ColliderType(const char* name) {
  auto b = ComponentRegistry::Register<T>(name);
  EnabledField(b);
  b.template Property<glm::vec2>("offset", [](const T& c) { return c.offset; },
                                 [](T& c, glm::vec2 offset) { c.offset = offset; });
  return b;
}

}  // namespace

void RegisterRenderComponents() {
  AssetLoaders::Register<Sprite>([](std::string_view path) { return LoadSpriteAsset(path); });
  AssetLoaders::Register<Texture>([](std::string_view path) { return LoadTextureAsset(path); });
  // Material::Load caches by path, so loading one path twice gives the same object.
  AssetLoaders::Register<Material>([](std::string_view path) { return Material::Load(path); });

  // Registered directly, without the helpers, so only these two fields are set up for it here.
  ComponentRegistry::Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor);
  RendererType<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  RendererType<LineRenderer>("LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
  RendererType<ParticleSystem>("ParticleSystem")
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("spread", &ParticleSystem::spread)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("sprite", &ParticleSystem::sprite);
  ColliderType<BoxCollider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size);
  ColliderType<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
