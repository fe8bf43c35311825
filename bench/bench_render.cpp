// Headless software drawing of a full board at 1080 x 1920: a full-screen background, 14 bottles
// (glass over liquid of two to four layers) and a pour stream for each; /0 with every bottle
// upright, /1 with two of them tilted mid-pour. Target: at most 6 ms a frame (median).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kBottles = 14;

SpriteRenderer* AddSprite(const std::string& name, Transform* parent, const char* sprite, int order) {
  auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
  r->sprite = LoadSpriteAsset(sprite);
  r->sortingOrder = order;
  return r;
}

/// The board's layout for 14 bottles: two rows of seven, 2.1 apart, the camera 15.1 units wide.
void BuildBoard(bool pouring) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  // Seven columns have six gaps: 6 * 2.1 = 12.6, plus 2.5 of margin gives 15.1.
  const float width = 6 * 2.1f + 2.5f;
  // Half the visible height, about 13.42 units. The float comes first in the product; kHeight /
  // kWidth on its own would be an integer division and give 1.
  camera->orthographicSize = width / 2 * kHeight / kWidth;

  SpriteRenderer* bg = AddSprite("Background", nullptr, "Art/Backgrounds/game_bg_1", -10);
  // Scales the sprite to the full view height, about 26.84 units. The same factor is used for x,
  // so the width covered depends on the picture's proportions.
  const float bgScale = 2 * camera->orthographicSize / bg->sprite->size().y;
  bg->transform()->SetLocalScale({bgScale, bgScale, 1});

  const Color palette[] = {Color::Bytes(255, 92, 138), Color::Bytes(62, 144, 255), Color::Bytes(52, 193, 94),
                           Color::Bytes(255, 167, 38), Color::Bytes(139, 98, 244)};
  for (int i = 0; i < kBottles; ++i) {
    const int column = i % 7;
    const bool upper = i < 7;
    const std::string skin = "Art/Bottles/" + std::to_string(101 + i % 6);
    GameObject* bottle = GameObject::Create("Bottle" + std::to_string(i));
    // Columns 0 to 6 run from x = -6.3 to 6.3, with column 3 at the centre.
    bottle->transform()->SetPosition({2.1f * column - 6.3f, upper ? 2.0f : -3.4f, 0});
    // Bottles 3 and 10 are both in the middle column, one in each row, and they tilt in opposite
    // directions.
    if (pouring && (i == 3 || i == 10)) bottle->transform()->SetEulerAngles({0, 0, i == 3 ? 60.f : -75.f});

    SpriteRenderer* liquid = AddSprite("Liquid", bottle->transform(), (skin + "/mask").c_str(), 1);
    Material* m = liquid->material();
    m->SetShader(shaders::kLiquid);
    for (int layer = 0; layer < 4; ++layer) {
      // The palette start moves on by one per bottle: bottle 3 takes colours 3, 4, 0, 1 for its
      // layers _Color1 to _Color4.
      m->SetColor("_Color" + std::to_string(layer + 1), palette[(i + layer) % 5]);
    }
    // Cycles through fills of 0.5, 0.75 and 1.0, so neighbouring bottles differ in how much liquid
    // they show.
    m->SetFloat("_FillAmount", 0.5f + 0.25f * static_cast<float>(i % 3));
    AddSprite("BottleImg", bottle->transform(), (skin + "/glass").c_str(), 2);

    auto* stream = GameObject::Create("Stream", bottle->transform())->AddComponent<LineRenderer>();
    // The offset is added without the bottle's rotation, so the computed points are the same for a
    // tilted bottle as for an upright one.
    const glm::vec3 spout = bottle->transform()->position() + glm::vec3(0.66f, 2.0f, 0);
    stream->positions = {spout, spout - glm::vec3(0, 3.5f, 0)};
    stream->startWidth = stream->endWidth = 0.16f;
    stream->startColor = stream->endColor = palette[i % 5];
    // Sorts between the background at -10 and the liquid at 1.
    stream->sortingOrder = 0;
  }
}

void BM_DrawBoardFrame(benchmark::State& state) {
  Engine loop;
  RegisterRenderComponents();
  auto graphics = Graphics::CreateHeadless(kWidth, kHeight);
  if (!graphics) {
    state.SkipWithError(graphics.ErrorText().c_str());
    return;
  }
  BuildBoard(state.range(0) != 0);
  loop.RunFrames(2);  // uploads and liquid profiles happen once
  for (auto _ : state) loop.RunFrame();
  // Read after the timed loop, so it describes the last frame alone.
  state.counters["commands"] = static_cast<double>((*graphics)->lastFrame().commands().size());
}
BENCHMARK(BM_DrawBoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
