// A 1080 x 1920 HUD of 60 UI elements over the world, 20 of them labels whose texts change every
// frame: layout and mesh building alone, and whole frames drawn headless (software renderer).
// A second screen adds one opaque full-screen background to show what a full-screen fill costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/format.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// With equal anchors `size` is the element's own size; with anchors {0, 0} and {1, 1} it is added
// to the parent's size, so {0, 0} fills the parent exactly.
RectTransform* Rect(Transform* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                    glm::vec2 size) {
  auto* rt = GameObject::Create(name, parent)->UseTransform<RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// The label stretches over its parent. `inset` is negated into the size delta and counts for both
// sides together: {40, 0} would make the label 40 narrower in total.
Text* Label(Transform* parent, const std::string& text, int size, TextAnchor anchor, glm::vec2 inset = {0, 0}) {
  Text* t = Rect(parent, "Text", {0, 0}, {1, 1}, {0, 0}, -inset)->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(anchor);
  return t;
}

// Both anchors are the parent's centre, so `position` is measured from there and the size does not
// follow the parent's.
Image* Box(Transform* parent, const char* name, glm::vec2 position, glm::vec2 size, Color color) {
  Image* i = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)->gameObject()->AddComponent<Image>();
  i->SetColor(color);
  return i;
}

// Builds the whole screen in its constructor and then changes it through ChangeTexts. The engine
// is a member, so it already exists when the constructor body creates the first object, and being
// declared before the graphics it is destroyed after them.
class Hud {
 public:
  explicit Hud(bool fullScreenBackground) {
    auto made = Graphics::CreateHeadless(1080, 1920);
    // On failure the graphics stay null and the screen is still built: layout can be measured
    // without a renderer, while drawing() tells the drawn benchmarks to stop.
    if (made) graphics_ = std::move(*made);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    Transform* canvas = root->transform();
    if (fullScreenBackground) {
      Rect(canvas, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>()->SetColor(Color::Bytes(30, 42, 68));
    }
    // Top bar: bar, title, two icons with their balances (6).
    Image* top = Box(canvas, "Top", {0, 860}, {1080, 200}, Color::Bytes(20, 28, 48));
    Label(top->transform(), "Level 12", 72, TextAnchor::MiddleCenter);
    for (float x : {-430.f, 430.f}) {
      Image* icon = Box(top->transform(), "Icon", {x, 0}, {80, 80}, Color::Bytes(255, 210, 74));
      Label(icon->transform(), "1250", 40, TextAnchor::MiddleCenter);
    }
    // The score list: 20 rows of an icon and a changing label (40), laid out in a column.
    RectTransform* list = Rect(canvas, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {960, 1300});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 8;
    // Rows keep their preferred height instead of sharing out the spare room. Twenty rows of 57
    // and 19 gaps of 8 take 1292 of the list's 1300.
    column->childForceExpandHeight = false;
    for (int i = 0; i < 20; ++i) {
      RectTransform* row = Rect(list, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 57});
      row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(57);
      Box(row, "Badge", {-450, 0}, {44, 44}, Color::Bytes(120, 200, 255));
      labels.push_back(Label(row, "", 40, TextAnchor::MiddleLeft, {-100, 0}));
    }
    // Five buttons with labels (10), a progress bar (2) and a name field (2).
    for (int i = 0; i < 5; ++i) {
      // Centres run from x = -400 to 400 in steps of 200, which leaves gaps of 20 between buttons
      // 180 wide.
      Image* button = Box(canvas, "Button", {-400.f + 200.f * static_cast<float>(i), -820}, {180, 120}, Color::Bytes(58, 141, 222));
      Label(button->transform(), engine::Format("B{0}", i), 48, TextAnchor::MiddleCenter);
    }
    Image* bar = Box(canvas, "Bar", {0, -680}, {900, 60}, Color::Bytes(13, 20, 36));
    // Smaller than the bar by 20 and 16, which leaves a rim of 10 at the sides and 8 above and
    // below.
    fill_ = Box(bar->transform(), "Fill", {0, 0}, {880, 44}, Color::Bytes(60, 207, 110));
    fill_->SetType(Image::Type::Filled);
    fill_->SetFillMethod(Image::FillMethod::Horizontal);
    Image* input = Box(canvas, "Input", {0, -570}, {900, 100}, Color::Bytes(244, 246, 251));
    Label(input->transform(), "Player One", 48, TextAnchor::MiddleLeft, {-40, 0})->SetColor(Color::Bytes(26, 29, 36));
    // Runs one frame here so that first-frame work falls outside the timed loops.
    engine_.RunFrame();
  }

  /// New texts for the 20 labels, as a score table that changes every frame would give.
  void ChangeTexts(int frame) {
    for (size_t i = 0; i < labels.size(); ++i) {
      // Moves by 37 per frame, so each label's text differs from the frame before. In frame 1 the
      // third label (i = 2) gets 37 + 2026 = 2063 and reads "#3  Player 17   2063".
      const int score = (frame * 37 + static_cast<int>(i) * 1013) % 100000;
      labels[i]->SetText(engine::Format("#{0}  Player {1}   {2}", i + 1, i * 7 + 3, score));
    }
    // Climbs from 0 to 0.99 over 100 frames and then starts again.
    fill_->SetFillAmount(static_cast<float>(frame % 100) / 100.f);
  }

  Engine& engine() { return engine_; }
  bool drawing() const { return graphics_ != nullptr; }
  // Holds just the list's changing labels; the title, balance, button and name labels are set once
  // and not kept.
  std::vector<Text*> labels;

 private:
  Engine engine_;
  std::unique_ptr<Graphics> graphics_;
  Image* fill_ = nullptr;
};

void BM_UiLayoutAndMeshes(benchmark::State& state) {
  Hud hud(false);
  int frame = 0;
  for (auto _ : state) {
    hud.ChangeTexts(++frame);
    // Called directly instead of through RunFrame, so the time leaves out the rest of the frame,
    // drawing included.
    UiSystem::UpdateCanvases();
  }
  state.counters["graphics"] = static_cast<double>(UiSystem::units().front().items.size());
}
BENCHMARK(BM_UiLayoutAndMeshes)->Unit(benchmark::kMillisecond);

void DrawnFrames(benchmark::State& state, bool fullScreenBackground) {
  Hud hud(fullScreenBackground);
  // Without a renderer the loop would time frames that draw nothing and report them as drawn.
  if (!hud.drawing()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    hud.ChangeTexts(++frame);
    hud.engine().RunFrame();
  }
}

void BM_UiFrameDrawnHeadless(benchmark::State& state) { DrawnFrames(state, false); }
BENCHMARK(BM_UiFrameDrawnHeadless)->Unit(benchmark::kMillisecond);

void BM_UiFrameDrawnHeadlessOverFullScreenBackground(benchmark::State& state) { DrawnFrames(state, true); }
BENCHMARK(BM_UiFrameDrawnHeadlessOverFullScreenBackground)->Unit(benchmark::kMillisecond);

}  // namespace
