/*
 * Builds the board for the current level and turns taps into pours. Start picks a bottle template,
 * makes a bottle per level column and lays them out; Update then finds the bottle under each press
 * and hands it to TapBottle. The first accepted tap selects a source, and the second names a
 * target, deselects, or is refused by the pour rule. An accepted pour runs inside the bottles
 * themselves, which reach the board again only through the callbacks that MakeBottle gives them.
 */
#include "game/puzzle/game_control.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "framework/core/kiln2_platform.h"
#include "game/data/game_prefs.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/flow/utils.h"
#include "game/puzzle/board_layout.h"
#include "game/puzzle/bottle_item.h"
#include "game/puzzle/camera_mgr.h"
#include "game/puzzle/guide_control.h"
#include "game/puzzle/level_mapping.h"
#include "game/puzzle/level_mgr.h"
#include "game/puzzle/pour_rule.h"

namespace {

engine::Ref<GameControl> g_instance;

// On level 1 the bottle at this board position is the tutorial's target, never a source.
constexpr int kTutorialTarget = 1;

}  // namespace

GameControl* GameControl::instance() { return g_instance.Get(); }

// Held outside any board, so handlers can be in place before one awakes. Awake copies them once,
// so a later change reaches only boards that awake afterwards.
BoardEvents GameControl::screenEvents;

void GameControl::Awake() {
  g_instance = this;
  events = screenEvents;
}

void GameControl::OnDestroy() {
  // If another board has registered itself in the meantime, its entry must survive the end of this
  // one.
  if (g_instance.Get() == this) g_instance.Reset();
}

bool GameControl::OnFirstLevel() const { return GamePrefs::Instance().CurLevel() == 1; }

BottleItem* GameControl::MakeBottle(const Prefab& prefab) {
  if (!prefab) return nullptr;
  engine::Result<engine::GameObject*> made = engine::Instantiate(*prefab, transform());
  if (!made) {
    engine::Log::Error("Board: " + made.ErrorText());
    return nullptr;
  }
  BottleItem* bottle = (*made)->GetComponent<BottleItem>();
  if (!bottle) {
    engine::Log::Error("Board: the bottle template " + prefab->source() + " has no BottleItem");
    engine::GameObject::Destroy(*made);
    return nullptr;
  }
  // The callbacks hold a checked reference instead of a bare pointer, so a bottle that calls after
  // the board is gone gets white, null or no action.
  const engine::Ref<GameControl> self = this;
  bottle->needs.color = [self](int index) { return self ? self->GetColor(index) : engine::Color::White(); };
  bottle->needs.stream = [self] { return self ? self->GetLineRenderer() : nullptr; };
  bottle->needs.fullMaterial = [self] { return self ? self->GetBottleFullMaterial() : nullptr; };
  bottle->needs.pourEnded = [self](BottleItem* source, BottleItem* target) {
    if (self) self->EventBottleFillEnd(source, target);
  };
  // Copied by value here, so specialMode has to be set before the first bottle is made, as Start
  // does.
  bottle->needs.specialMode = specialMode;
  return bottle;
}

void GameControl::Start() {
  Kiln2Platform::NotifyEnterGameScene();
  std::vector<Prefab> usable;
  // Template entries can be null; dropping them first means the random pick below cannot land on
  // one.
  std::copy_if(bottlePrefabs.begin(), bottlePrefabs.end(), std::back_inserter(usable), [](const Prefab& p) { return p; });
  if (usable.empty()) {
    engine::Log::Error("Board: no bottle template; the level cannot be built");
    return;
  }
  const Prefab provisional = usable[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(usable.size())))];
  const int n = GamePrefs::Instance().CurLevel();
  specialMode = IsMysteryLevel(n);
  level = LevelMgr::GetLevel(ListLevelOf(n));
  if (!level) {
    engine::Log::Error("Board: the level list is empty; level " + std::to_string(n) + " cannot be built");
    return;
  }
  bottle_ColorIndexs.Clear();
  for (const LevelColumn& column : level->map) {
    BottleItem* bottle = MakeBottle(provisional);
    if (!bottle) continue;
    // A column longer than four is cut to its first four values, bottom first. A column of two
    // gives a count of 2 and leaves slots 2 and 3 at their defaults, which the count marks as
    // unused.
    const int count = std::min(static_cast<int>(column.values.size()), BottleSlots::kSlots);
    for (int j = 0; j < count; ++j) bottle->colorIndexs[static_cast<size_t>(j)] = column.values[static_cast<size_t>(j)];
    bottle->numberOfColorsInBottle = count;
    bottleList.push_back(bottle);
  }
  RefreshList();
  if (events.playScreenNeeded) events.playScreenNeeded();
  if (n == 1 && guideControl) {
    guideControl->Show();
  } else {
    GuideControl::CloseText();
  }
  Utils::Upload("level_start", std::to_string(n), "", "", "");
  if (GiftCardABTest::Instance().bSwitch) skinId = engine::Random::Shared().Range(101, 107);
  RefreshSkin();
  RefreshBottleSkin();
}

void GameControl::RefreshList() {
  // Dead references go first, so the layout is computed for the living bottles only and
  // positions[i] matches bottleList[i].
  std::erase_if(bottleList, [](const engine::Ref<BottleItem>& b) { return !b; });
  const BoardLayout layout = LayOutBottles(static_cast<int>(bottleList.size()), skinId);
  for (size_t i = 0; i < bottleList.size(); ++i) {
    BottleItem* bottle = bottleList[i].Get();
    bottle->gameObject()->SetName("Bottle" + std::to_string(i));
    bottle->transform()->SetPosition(layout.positions[i]);
    // The rest position must follow the placement, because lifting, lowering and the move home
    // after a pour all work from it.
    bottle->originalPosition = layout.positions[i];
    bottle->gameObject()->SetActive(true);
  }
  if (bottleList.empty()) return;
  if (CameraMgr* camera = CameraMgr::Instance()) {
    // The width fills the screen; the height keeps the play screen's bars off the rows on screens
    // wider than a phone's, where the width alone would push the rows under them.
    float top = 0, bottom = 0;
    for (const engine::Ref<BottleItem>& bottle : bottleList) {
      if (const std::optional<engine::Rect> drawn = bottle->DrawnBounds()) {
        // The lift is added so that a selected bottle still fits: one drawn up to y = 3 asks for
        // 3.5. Starting both limits at 0 keeps the board's centre line inside the range even if
        // all bottles lie on one side of it.
        top = std::max(top, drawn->yMax() + BottleItem::kLiftHeight);
        bottom = std::min(bottom, drawn->y);
      }
    }
    camera->SetBounds({layout.viewWidth, ViewHeightFor(top, bottom), camera->bounds.size.z});
  }
  FitBackground();
}

void GameControl::Update() {
  if (isGameOver || !engine::Input::GetMouseButtonDown(0)) return;
  const glm::vec3 pointer = engine::Input::mousePosition();
  if (!Utils::IsPointerOverUI(pointer).empty()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const glm::vec3 world = camera->ScreenToWorldPoint(pointer);
  // A zero direction turns the ray into a test of the single point under the pointer.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(world, {0, 0});
  if (!hit) return;
  if (BottleItem* bottle = hit.collider->GetComponent<BottleItem>()) TapBottle(bottle);
}

void GameControl::ClearSelection() {
  firstBottle.Reset();
  secindBottle.Reset();
}

void GameControl::TapBottle(BottleItem* bottle) {
  // Tapping the target of the latest pour again while it fills speeds up both bottles, so that the
  // stream and the fill stay in step. This comes before the openWinIng check, so the last pour can
  // still be hurried.
  if (lastFirstBottle && lastSecindBottle && bottle == lastSecindBottle.Get() && lastSecindBottle->beFillIng) {
    lastSecindBottle->AddSpeed();
    lastFirstBottle->AddSpeed();
  }
  if (openWinIng) return;
  const bool firstLevel = OnFirstLevel();
  if (!firstBottle) {
    if (CheckSource(*bottle, {bottle->fillIng, bottle->beFillIng}) != SourceRefusal::None) return;
    if (firstLevel && IndexOf(bottle) == kTutorialTarget) return;
    firstBottle = bottle;
    bottle->ShowClick();
    // Choosing a new source forgets the previous pair, so that pour can no longer be sped up.
    lastFirstBottle.Reset();
    lastSecindBottle.Reset();
    if (firstLevel && guideControl) guideControl->PlayNext();
    return;
  }
  if (bottle == firstBottle.Get()) {
    bottle->ClearClick();
    ClearSelection();
    if (firstLevel && guideControl) guideControl->Play0();
    return;
  }
  // A bottle that is itself pouring cannot be a target; the tap is ignored and the source stays
  // selected.
  if (bottle->fillIng) return;
  secindBottle = bottle;
  BottleItem* source = firstBottle.Get();
  if (source->numberOfColorsInBottle <= 0) return;
  source->bottleControllerRef = bottle;
  // The top run is derived from the slots, so both bottles are brought up to date before the pour
  // rule compares them.
  source->UpdateTopColorValues();
  bottle->UpdateTopColorValues();
  if (!AcceptsPour(*source, *bottle)) {
    source->ClearClick();
    ClearSelection();
    return;
  }
  // Must precede StartColorTransfer, which already changes the target's layers, so that AddStack
  // sees both bottles as they were before the pour.
  AddStack(source, bottle);
  source->StartColorTransfer();
  lastFirstBottle = source;
  lastSecindBottle = bottle;
  // Tested after the pour has started, when the target already holds its new layers. Once set, the
  // flag stops further selections while the animation plays on.
  if (PDddd(bottle)) openWinIng = true;
  ClearSelection();
  if (firstLevel && guideControl) guideControl->PlayNext();
}

int GameControl::IndexOf(const BottleItem* bottle) const {
  for (size_t i = 0; i < bottleList.size(); ++i) {
    if (bottleList[i].Get() == bottle) return static_cast<int>(i);
  }
  return -1;
}

// The pointers lead into the living bottles, so they show later changes and must not outlive them.
// Dead entries are skipped, so an index here can differ from one in bottleList.
std::vector<const BottleSlots*> GameControl::Slots() const {
  std::vector<const BottleSlots*> slots;
  for (const engine::Ref<BottleItem>& b : bottleList) {
    if (b) slots.push_back(b.Get());
  }
  return slots;
}

bool GameControl::AnyBottleBusy() const {
  return std::any_of(bottleList.begin(), bottleList.end(),
                     [](const engine::Ref<BottleItem>& b) { return b && (b->fillIng || b->beFillIng); });
}

void RegisterGameControl() {
  engine::ComponentRegistry::Register<GameControl>("GameControl")
      .Field("guideControl", &GameControl::guideControl)
      .Field("lineRenderers", &GameControl::lineRenderers)
      .Field("colors", &GameControl::colors)
      .Field("bottleFullMats", &GameControl::bottleFullMats)
      .Property<std::vector<std::string>>(
          "bottlePrefabs",
          [](const GameControl& g) {
            std::vector<std::string> paths;
            // A null template is written as an empty path, which keeps the other entries at their
            // places in the list.
            for (const GameControl::Prefab& p : g.bottlePrefabs) paths.push_back(p ? p->source() : "");
            return paths;
          },
          [](GameControl& g, const std::vector<std::string>& paths) {
            g.bottlePrefabs.clear();
            for (const std::string& path : paths) g.bottlePrefabs.push_back(engine::Resources::Load<engine::Template>(path));
          })
      .Field("rawImage", &GameControl::rawImage)
      .Field("bgCount", &GameControl::bgCount)
      .Field("bgPathPrefix", &GameControl::bgPathPrefix);
}
