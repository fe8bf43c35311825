#pragma once
// A headless engine with a 200 x 400 drawing and a camera of size 5 at the origin: 40 pixels per
// world unit, x from -2.5 to 2.5 and y from -5 to 5 on screen. Tests draw a frame and read pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline bool Near(const Color& a, const Color& b, float tolerance = 0.02f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 1, 0, 1};
inline constexpr Color kBackground{0, 0, 0, 1};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 400;

  RenderFixture() {
    RegisterRenderComponents();
    auto created = Graphics::CreateHeadless(kWidth, kHeight);
    EXPECT_TRUE(created.Ok()) << created.ErrorText();
    if (created) graphics = std::move(*created);
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = kBackground;
  }

  /// A sprite of one colour, `width` x `height` pixels at 100 pixels per unit.
  static std::shared_ptr<Sprite> SolidSprite(Color color, int width, int height, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto texture = Texture::Solid(width, height, color);
    return std::make_shared<Sprite>(*texture, Rect{0, 0, float(width), float(height)}, pivot, 100.f);
  }

  SpriteRenderer* AddSprite(std::shared_ptr<Sprite> sprite, glm::vec3 position, int order = 0, const char* name = "Sprite") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
    return renderer;
  }

  /// The drawn colour under a world point (after the last frame).
  Color PixelAtWorld(glm::vec2 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint({world, 0});
    return graphics->ReadPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
  }

  Engine loop;  // declared first: it outlives the backend
  std::unique_ptr<Graphics> graphics;
  Camera* camera = nullptr;
};

}  // namespace engine
