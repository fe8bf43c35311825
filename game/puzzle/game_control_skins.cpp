// The board's looks: bottle skins and backgrounds, the palette, and the streams and ribbon
// materials handed out in turn.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "framework/core/res_mgr.h"
#include "game/data/game_prefs.h"
#include "game/data/tarnwick_cfg.h"
#include "game/flow/ab/gift_card_ab_test.h"
#include "game/puzzle/bottle_item.h"
#include "game/puzzle/game_control.h"

using Tarnvale::Cfg::TarnwickCfg;

// Static, since each attempt gets a new board. SetBottleBg fills both; with the switch on, the
// next RefreshSkin and the next GetRandomBottle past level 1 use them up.
GameControl::Prefab GameControl::useLastBottle;
std::shared_ptr<engine::Texture> GameControl::useLastBg;

namespace {

constexpr int kFirstSkinId = 101;
// Colour indices past the palette get random colours up to this many entries; beyond it, and for
// negative indices, a level's data is broken and shows this grey rather than growing without end.
constexpr size_t kMostColors = 256;
const engine::Color kBrokenIndexColor(0.5f, 0.5f, 0.5f, 1);

}  // namespace

// Besides returning a template it sets skinId and bottlePrefab, except on level 1, where it leaves
// both alone. With the switch on, the result can differ from the bottlePrefab set here, so the
// caller has to assign what it gets.
GameControl::Prefab GameControl::GetRandomBottle() {
  if (bottlePrefabs.empty()) return nullptr;
  if (GamePrefs::Instance().CurLevel() == 1) return bottlePrefabs.front();
  const int chosen = GamePrefs::Instance().ShopBottleItemUse_id();
  skinId = chosen != 0 ? chosen : TarnwickCfg::GetDefId(TarnwickCfg::kBottle);
  // Skin 103 gives entry 2. Ids below 101, ids past the list and empty entries fall back to the
  // first template.
  const int entry = skinId - kFirstSkinId;
  if (entry >= 0 && entry < static_cast<int>(bottlePrefabs.size()) && bottlePrefabs[static_cast<size_t>(entry)]) {
    bottlePrefab = bottlePrefabs[static_cast<size_t>(entry)];
  } else {
    engine::Log::Error("Board: no bottle template for skin " + std::to_string(skinId) + "; the first one is used");
    bottlePrefab = bottlePrefabs.front();
  }
  if (!GiftCardABTest::Instance().bSwitch) return bottlePrefab;
  Prefab drawn = useLastBottle;
  if (!drawn) {
    drawn = bottlePrefabs[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(bottlePrefabs.size())))];
  }
  // Cleared so that the kept template serves one draw only; the one after it is random again.
  useLastBottle = nullptr;
  // A drawn entry can itself be empty, in which case the skin's own template stands in.
  return drawn ? drawn : bottlePrefab;
}

// A routine still waiting for the bottles is stopped first, so two of them never rebuild the same
// board.
void GameControl::RefreshBottleSkin() {
  if (refreshBottleSkinIECor.IsValid()) StopCoroutine(refreshBottleSkinIECor);
  refreshBottleSkinIECor = StartCoroutine(RefreshBottleSkinIE());
}

// Waits until no bottle is busy, since a pour under way still works on the objects destroyed here.
// After that there is no further wait, so the whole board is replaced in one go.
engine::Routine GameControl::RefreshBottleSkinIE() {
  while (AnyBottleBusy()) co_await engine::WaitForEndOfFrame();
  ClearSelection();
  bottlePrefab = GetRandomBottle();
  const std::vector<engine::Ref<BottleItem>> old = std::move(bottleList);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before being
  // refilled.
  bottleList.clear();
  for (const engine::Ref<BottleItem>& previous : old) {
    if (!previous) continue;
    previous->MoveOriginal();
    BottleItem* replacement = MakeBottle(bottlePrefab);
    if (!replacement) {
      // Without a replacement the old bottle stays in its place, so neither its layers nor the
      // board order are lost.
      bottleList.push_back(previous);
      continue;
    }
    // The layers go in before SetActive, so that anything activation starts finds them in place.
    replacement->colorIndexs = previous->colorIndexs;
    replacement->numberOfColorsInBottle = previous->numberOfColorsInBottle;
    bottleList.push_back(replacement);
    replacement->gameObject()->SetActive(true);
    engine::GameObject::Destroy(previous->gameObject());
  }
  RefreshList();
  refreshBottleSkinIECor = {};
}

void GameControl::SetBottleSkin() {
  skinId = GamePrefs::Instance().ShopBottleItemUse_id();
  RefreshBottleSkin();
}

// With the switch off the picture is the shop's background, or the default one for an id of 0 or
// less. With it on, the picture kept from the last attempt wins over a random one.
void GameControl::RefreshSkin() {
  engine::SpriteRenderer* holder = rawImage.Get();
  std::shared_ptr<engine::Texture> picture;
  if (!GiftCardABTest::Instance().bSwitch) {
    int id = GamePrefs::Instance().ShopBackgroundItemUse_id();
    if (id <= 0) id = TarnwickCfg::GetDefId(TarnwickCfg::kBackground);
    if (std::shared_ptr<TarnwickCfg> row = TarnwickCfg::GetCfg(id)) {
      picture = ResMgr::Instance().LoadAsset<engine::Texture>(row->ResName(), "");
    } else {
      engine::Log::Error("Board: no background skin " + std::to_string(id));
    }
  } else if (useLastBg) {
    picture = useLastBg;
  } else {
    // The upper bound is one past the last number: a bgCount of 3 draws from 1 to 3. A count below
    // 1 is treated as 1.
    const int number = engine::Random::Shared().Range(1, std::max(bgCount, 1) + 1);
    picture = ResMgr::Instance().LoadAsset<engine::Texture>(bgPathPrefix + std::to_string(number));
  }
  // picture holds its own reference to the texture, so clearing the static here does not release
  // it.
  if (GiftCardABTest::Instance().bSwitch) useLastBg = nullptr;
  if (!holder || !picture) return;
  holder->sprite = engine::Sprite::Create(picture);
  FitBackground();
}

// Has to run before the scene is reloaded, while this board still holds the template and the
// picture to keep.
void GameControl::SetBottleBg() {
  useLastBottle = bottlePrefab;
  engine::SpriteRenderer* holder = rawImage.Get();
  useLastBg = holder && holder->sprite ? holder->sprite->texture() : nullptr;
}

void GameControl::FitBackground() {
  engine::SpriteRenderer* holder = rawImage.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!holder || !holder->sprite || !camera) return;
  const glm::vec2 size = holder->sprite->size();
  if (size.x <= 0 || size.y <= 0) return;
  const float viewHeight = 2 * camera->orthographicSize;
  const float viewWidth = viewHeight * camera->aspect();
  // The larger ratio covers the view and lets the rest overhang. A view 5 wide and 10 high with a
  // picture of 4 by 5 gives 1.25 and 2; at scale 2 the picture is 8 by 10 and overhangs by 1.5 on
  // each side.
  const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
  const glm::vec3 at = camera->transform()->position();
  // Centred on the camera in x and y; its own z is kept so its depth in the scene does not change.
  holder->transform()->SetPosition({at.x, at.y, holder->transform()->position().z});
  holder->transform()->SetLocalScale({scale, scale, 1});
}

engine::Color GameControl::GetColor(int index) {
  if (index < 0 || static_cast<size_t>(index) >= kMostColors) {
    engine::Log::Warning("Board: colour index " + std::to_string(index) + " is outside any palette");
    return kBrokenIndexColor;
  }
  if (static_cast<size_t>(index) >= colors.size()) {
    engine::Log::Warning("Board: the palette has no colour " + std::to_string(index) + "; random ones are added");
    engine::Random& random = engine::Random::Shared();
    // With 12 colours, index 14 adds entries 12, 13 and 14. They stay in the palette, so later
    // calls for the same index on this board get the same colour.
    while (colors.size() <= static_cast<size_t>(index)) {
      colors.emplace_back(random.Value(), random.Value(), random.Value(), 1.0f);
    }
  }
  return colors[static_cast<size_t>(index)];
}

// Three streams are handed out as 0, 1, 2, 0, so pours that overlap get different ones until the
// list wraps. The result is null for an empty list or a dead reference, and the turn moves on past
// a dead one.
engine::LineRenderer* GameControl::GetLineRenderer() {
  if (lineRenderers.empty()) return nullptr;
  if (curLineIndex >= static_cast<int>(lineRenderers.size())) curLineIndex = 0;
  engine::LineRenderer* line = lineRenderers[static_cast<size_t>(curLineIndex)].Get();
  curLineIndex = (curLineIndex + 1) % static_cast<int>(lineRenderers.size());
  return line;
}

std::shared_ptr<engine::Material> GameControl::GetBottleFullMaterial() {
  if (bottleFullMats.empty()) return nullptr;
  if (bottleFullMatsIndex >= static_cast<int>(bottleFullMats.size())) bottleFullMatsIndex = 0;
  std::shared_ptr<engine::Material> material = bottleFullMats[static_cast<size_t>(bottleFullMatsIndex)];
  bottleFullMatsIndex = (bottleFullMatsIndex + 1) % static_cast<int>(bottleFullMats.size());
  return material;
}
