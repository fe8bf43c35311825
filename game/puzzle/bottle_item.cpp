/*
 * Draws a bottle's liquid, colours and covers, and plays its pour as a chain of coroutines.
 * StartColorTransfer settles the slot data first; then the bottle moves to the target, tilts while
 * the stream runs and the target fills, and finally tilts back and moves home side by side.
 * fillIng marks the source and beFillIng the target while their parts last, and isStopOut tells
 * the stream that the tilt is over. The routines read speed every frame, so a speed-up takes hold
 * midway.
 */
#include "game/puzzle/bottle_item.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "game/puzzle/camera_mgr.h"
#include "game/puzzle/pour_rule.h"

namespace {

constexpr float kLiftSeconds = 0.4f;
constexpr float kMysteryRevealSeconds = 0.4f;
constexpr float kUndoFillSeconds = 0.2f;
constexpr int kPouringOrderRaise = 2;
// Where the spout is held: beside the target's centre line and above its mouth.
constexpr float kSpoutSideOffset = 0.2f;
constexpr float kSpoutHeight = 2.5f;
// How close to the view's edge a held spout may come before the pour is made from the other side.
constexpr float kEdgeRoom = 2.0f;
// The stream falls to this far below the target's centre.
constexpr float kStreamDepth = 1.4f;
constexpr float kStreamTopGap = 0.2f;
constexpr float kStreamFallSpeed = 100;
constexpr float kStreamDrainSpeed = 30;
constexpr float kStreamGoneDistance = 0.1f;
// Fill rate of a target: this many fill units per timeToRotate, at the first frame's rate.
constexpr float kFillRate = 3.3f;
// A frame of the default 60 per second, for a first frame that reports no time.
constexpr float kFallbackFrame = 1.0f / 60;
// The tilt never stalls, whatever the pace curve says.
constexpr float kSlowestTiltPace = 0.05f;
constexpr float kSpeedUp = 3;
constexpr float kSpeedUpPitch = 1.5f;

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxStep || length == 0) return to;
  return from + d / length * maxStep;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

engine::SpriteRenderer* SpriteOf(engine::Transform* child) {
  return child ? child->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

engine::Material* BottleItem::LiquidMaterial() const {
  engine::SpriteRenderer* mask = bottleMaskSR.Get();
  return mask ? mask->material() : nullptr;
}

void BottleItem::SetLiquidFloat(const std::string& name, float value) const {
  if (engine::Material* m = LiquidMaterial()) m->SetFloat(name, value);
}

float BottleItem::FillFor(int layers) const { return fillAmounts[static_cast<size_t>(std::clamp(layers, 0, kSlots))]; }

float BottleItem::TiltAngleAt(int index) const {
  if (rotaionValues.empty()) return 0;
  return rotaionValues[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rotaionValues.size()) - 1))];
}

void BottleItem::Start() {
  // The material carries the fill level of each layer count, so these are read before FillFor is
  // first used below; without a material the levels stay as they were.
  if (engine::Material* m = LiquidMaterial()) {
    for (int i = 0; i <= kSlots; ++i) fillAmounts[static_cast<size_t>(i)] = m->GetFloat("_Fill" + std::to_string(i));
  }
  SetLiquidFloat("_FillAmount", FillFor(numberOfColorsInBottle));
  const float restAngle = numberOfColorsInBottle > 0 ? TiltAngleAt(numberOfColorsInBottle - 1) : 0;
  SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(scaleAndRotCurve.Evaluate(restAngle)));
  // A cleared tap and the end of a pour both return here, so the bottle must stand in its place
  // before Start runs.
  originalPosition = transform()->position();
  UpdateTopColorValues();
  UpDateColorsOnShader(true);
}

// Reads each slot through GetColorIndex, so in mystery mode a call also switches the covers. Only
// there do later changes fade, over 0.4 s; otherwise the colour is set at once.
void BottleItem::UpDateColorsOnShader(bool isInit) {
  const bool tween = needs.specialMode && !isInit;
  for (int i = 0; i < kSlots; ++i) {
    const engine::Color color = GetColorIndex(i);
    const std::string name = "_Color" + std::to_string(i + 1);
    if (tween) {
      engine::TweenMaterialColor(bottleMaskSR.Get(), name, color, kMysteryRevealSeconds);
    } else if (engine::Material* m = LiquidMaterial()) {
      m->SetColor(name, color);
    }
  }
}

engine::Color BottleItem::PaletteColor(int index) const {
  return needs.color ? needs.color(index) : engine::Color::White();
}

// In mystery mode, asking for a slot's colour also shows or hides its cover, and a covered slot
// answers black in place of its real colour.
engine::Color BottleItem::GetColorIndex(int index) {
  const int slot = std::clamp(index, 0, kSlots - 1);
  const engine::Color color = PaletteColor(colorIndexs[static_cast<size_t>(slot)]);
  if (!needs.specialMode) return color;
  const bool covered = IsCoveredInMystery(slot);
  SetCover(slot, covered);
  return covered ? engine::Color::Black() : color;
}

void BottleItem::SetCover(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(specials.size())) return;
  if (engine::GameObject* cover = specials[static_cast<size_t>(index)].Get()) cover->SetActive(shown);
}

std::optional<engine::Rect> BottleItem::DrawnBounds() const {
  std::optional<engine::Rect> all;
  for (const engine::SpriteRenderer* picture : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    const std::optional<engine::Rect> one = picture->worldBounds();
    if (!one) continue;
    if (!all) {
      all = one;
      continue;
    }
    const float x = std::min(all->x, one->x), y = std::min(all->y, one->y);
    // Far edges are joined first, then turned back into lengths: x from 1 to 3 and from 2 to 5
    // give x = 1 and width 4.
    all = engine::Rect{x, y, std::max(all->xMax(), one->xMax()) - x, std::max(all->yMax(), one->yMax()) - y};
  }
  return all;
}

void BottleItem::ShowClick() {
  // Aims from the rest position, not the current one, so tapping again during the move does not
  // lift the bottle higher.
  engine::TweenMove(transform(), originalPosition + glm::vec3(0, kLiftHeight, 0), kLiftSeconds);
}

void BottleItem::ClearClick() { engine::TweenMove(transform(), originalPosition, kLiftSeconds); }

void BottleItem::MoveOriginal() { transform()->SetPosition(originalPosition); }

void BottleItem::StartColorTransfer() {
  BottleItem* target = bottleControllerRef.Get();
  if (!target) return;
  // A lift or lowering still under way would keep writing the position against the coroutines.
  engine::KillTweens(transform());
  speed = 1;
  fillIng = true;
  target->beFillIng = true;
  ChoseRotationPointAndDirection();
  // The data changes before anything moves: the target's count already includes the new layers,
  // while its fill level waits for the flow. The source's count is lowered at the end of its tilt.
  numberOfColorsToTransfer = WriteTransfer(*this, *target);
  target->UpDateColorsOnShader(false);
  RaiseDrawingOrder(kPouringOrderRaise);
  StartCoroutine(MoveBottle());
}

void BottleItem::ChoseRotationPointAndDirection() {
  BottleItem* target = bottleControllerRef.Get();
  if (!target) return;
  const glm::vec3 t = target->transform()->position();
  const glm::vec3 fromLeft{t.x + kSpoutSideOffset, t.y + kSpoutHeight, t.z};
  const glm::vec3 fromRight{t.x - kSpoutSideOffset, t.y + kSpoutHeight, t.z};
  auto useLeft = [&] {
    chosenRotationPoint = leftRotationPoint;
    dircetionMultiplier = 1;
    lrRotPos = fromLeft;
  };
  auto useRight = [&] {
    chosenRotationPoint = rightRotationPoint;
    dircetionMultiplier = -1;
    lrRotPos = fromRight;
  };
  // A source to the target's right tips about its left pivot, with the spout held 0.2 right of the
  // centre line; otherwise the sides are reversed.
  if (transform()->position().x > t.x) {
    useLeft();
  } else {
    useRight();
  }
  const CameraMgr* camera = CameraMgr::Instance();
  const float halfView = camera ? camera->bounds.size.x / 2 : 0;
  // Near an edge the side is chosen by the room left, not by where the source stands. In a view 12
  // wide, a spout at -4.7 lies beyond -4, so the left pivot is used. The edges are taken as plus
  // and minus half the width, so the view must be centred on x = 0.
  if (camera && lrRotPos.x < kEdgeRoom - halfView) {
    useLeft();
  } else if (camera && lrRotPos.x > halfView - kEdgeRoom) {
    useRight();
  }
}

void BottleItem::SetTilt(float angle) { transform()->SetEulerAngles({0, 0, angle}); }

// Tilting the bottle about its own origin swings the spout away; shifting it by the spout's error
// makes it turn about the spout instead. Call it after SetTilt in each frame.
void BottleItem::HoldSpout() {
  engine::Transform* spout = chosenRotationPoint.Get();
  if (!spout) return;
  transform()->SetPosition(transform()->position() + (lrRotPos - spout->position()));
}

engine::Routine BottleItem::MoveBottle() {
  const glm::vec3 start = transform()->position();
  float t = 0;
  while (t <= 1) {
    engine::Transform* spout = chosenRotationPoint.Get();
    const glm::vec3 offset = spout ? lrRotPos - spout->position() : glm::vec3(0);
    // The end point is worked out each frame but stays put, since the spout moves with the bottle.
    // At 2 per second, t takes about 0.5 s at speed 1.
    transform()->SetPosition(glm::mix(start, transform()->position() + offset, t));
    t += 2 * engine::Time::deltaTime() * speed;
    co_await engine::WaitForEndOfFrame();
  }
  // The loop can end short of t = 1, so this closes the last gap before the tilt.
  HoldSpout();
  StartCoroutine(RotateBottle());
}

engine::Routine BottleItem::RotateBottle() {
  // With timeToRotate 1, rotationIndex 0 gives 0.25 and 3 gives 1. These are seconds only where
  // rotCurve is 1, since the pace below scales the clock.
  const float duration = timeToRotate * static_cast<float>(rotationIndex + 1) * 22.5f / 90;
  finalAngle_ = dircetionMultiplier * TiltAngleAt(rotationIndex);
  const float level = FillFor(numberOfColorsInBottle);
  bool flowing = false;
  auto startFlow = [this, &flowing] {
    flowing = true;
    if (BottleItem* target = bottleControllerRef.Get()) target->FillUpAdd(numberOfColorsToTransfer);
    StartCoroutine(LineStartIE());
  };
  float t = 0;
  while (t < duration) {
    const float angle = Lerp(0, finalAngle_, t / duration);
    SetTilt(angle);
    HoldSpout();
    SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(angle));
    const float holds = fillCurve.Evaluate(angle);
    if (!pourAudio && level > holds - 1) {
      if (AudioMgr* audio = AudioMgr::Instance()) pourAudio = audio->PlayClipById(kPourClip);
    }
    // Liquid leaves once the tilt holds less than the bottle contains, with 0.05 to spare: at a
    // level of 0.75, when fillCurve falls below 0.70.
    if (level > holds + 0.05f) {
      SetLiquidFloat("_FillAmount", holds);
      if (!flowing) startFlow();
    }
    t += engine::Time::deltaTime() * std::max(rotCurve.Evaluate(angle), kSlowestTiltPace) * speed;
    co_await engine::WaitForEndOfFrame();
  }
  // A tilt too short to pass the pouring level still moves its layers; the target must fill.
  if (!flowing) startFlow();
  SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(finalAngle_));
  SetLiquidFloat("_FillAmount", fillCurve.Evaluate(finalAngle_));
  isStopOut = true;
  numberOfColorsInBottle -= numberOfColorsToTransfer;
  // Kept because MoveBottleBack waits on it, so it must be set before that routine starts.
  tiltBack_ = StartCoroutine(RotateBottleBack());
  StartCoroutine(MoveBottleBack());
}

void BottleItem::FillUpAdd(int numOfColorToTr) { StartCoroutine(FillUpAddIE(numOfColorToTr)); }

// The argument is ignored: the goal comes from the target's count, already raised. The step is
// fixed from the first frame, 0.055 at 60 frames a second with timeToRotate 1, and scaled by the
// target's own speed.
engine::Routine BottleItem::FillUpAddIE(int /*numOfColorToTr*/) {
  const float goal = FillFor(numberOfColorsInBottle);
  const float frame = engine::Time::deltaTime() > 0 ? engine::Time::deltaTime() : kFallbackFrame;
  const float step = frame * kFillRate / std::max(timeToRotate, 1e-3f);
  for (;;) {
    engine::Material* m = LiquidMaterial();
    // Without a material the level counts as the goal, so the loop ends before the step below
    // would write through m.
    const float now = m ? m->GetFloat("_FillAmount") : goal;
    if (now + step * speed > goal) {
      // The last step lands on the level of the new count rather than stopping short of it, by up
      // to a step that grows with the first frame's length (a fifth of a layer at 60 frames a second).
      if (m && now < goal) m->SetFloat("_FillAmount", goal);
      break;
    }
    m->SetFloat("_FillAmount", now + step * speed);
    co_await engine::WaitForEndOfFrame();
  }
  beFillIng = false;
}

engine::Routine BottleItem::LineStartIE() {
  // The previous pour left this true; without the reset the new stream would drain from its first
  // frame.
  isStopOut = false;
  engine::LineRenderer* line = needs.stream ? needs.stream() : nullptr;
  lineRenderer = line;
  engine::Transform* spout = chosenRotationPoint.Get();
  BottleItem* target = bottleControllerRef.Get();
  if (!line || !spout || !target) {
    // No stream to show: the pour sound still ends with the tilt.
    while (!isStopOut) co_await engine::WaitForEndOfFrame();
    StopPourSound();
    co_return;
  }
  line->gameObject()->SetActive(true);
  line->SetEnabled(true);
  const engine::Color color = PaletteColor(topColorIndex);
  line->startColor = color;
  line->endColor = color;
  const glm::vec3 from = spout->position();
  const glm::vec3 end{from.x, target->transform()->position().y - kStreamDepth, from.z};
  glm::vec3 bottom = from;
  glm::vec3 top = from - glm::vec3(0, kStreamTopGap, 0);
  line->positions = {top, bottom};
  for (;;) {
    const float dt = engine::Time::deltaTime();
    engine::Transform* heldSpout = chosenRotationPoint.Get();
    // While the tilt lasts the top follows the spout; afterwards it falls at 30 units a second
    // until it meets the bottom.
    if (isStopOut || !heldSpout) {
      top = MoveTowards(top, end, kStreamDrainSpeed * dt * speed);
    } else {
      top = heldSpout->position() - glm::vec3(0, kStreamTopGap, 0);
    }
    bottom = MoveTowards(bottom, end, kStreamFallSpeed * dt * speed);
    line->positions = {top, bottom};
    // The two ends start 0.2 apart, more than this 0.1, so a first frame without time does not end
    // the stream.
    if (glm::distance(top, bottom) < kStreamGoneDistance) break;
    co_await engine::WaitForEndOfFrame();
  }
  StopPourSound();
  line->SetEnabled(false);
}

engine::Routine BottleItem::RotateBottleBack() {
  const float duration = timeToRotate * 0.5f;
  float t = 0;
  while (t < duration) {
    const float angle = Lerp(finalAngle_, 0, t / duration);
    SetTilt(angle);
    SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(angle));
    t += engine::Time::deltaTime() * speed;
    co_await engine::WaitForEndOfFrame();
  }
  UpdateTopColorValues();
  UpDateColorsOnShader(false);
  SetTilt(0);
  SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(0));
  speed = 1;
}

engine::Routine BottleItem::MoveBottleBack() {
  // Held apart because bottleControllerRef may be pointed elsewhere while this routine waits;
  // pourEnded must hear of the bottle this pour went into.
  engine::Ref<BottleItem> target = bottleControllerRef;
  // The slots were written at the pour's start, so fullness does not depend on the drawn level.
  // isFull keeps a marked bottle from celebrating again.
  if (target && !target->isFull && target->PD_IsFull()) target->PlauFullFx(true);
  const glm::vec3 start = transform()->position();
  const glm::vec3 end = originalPosition;
  float t = 0;
  while (t <= 1) {
    transform()->SetPosition(glm::mix(start, end, t));
    t += 2 * engine::Time::deltaTime() * speed;
    co_await engine::WaitForEndOfFrame();
  }
  transform()->SetPosition(end);
  // The tilt back (timeToRotate / 2) may outlast the move home (0.5 s). The pour ends once the bottle
  // is upright as well, so a pour tapped at once does not start under a tilt back whose end would
  // reset the new pour's tilt entry and speed.
  while (!tiltBack_.IsDone()) co_await engine::WaitForEndOfFrame();
  RaiseDrawingOrder(-kPouringOrderRaise);
  // Cleared before the callback, so a listener finds the source free and back in its drawing
  // order.
  fillIng = false;
  if (needs.pourEnded) needs.pourEnded(this, target.Get());
}

// Adds to each order instead of setting it, so a raise needs an equal lowering: 2 at the pour's
// start, -2 at its end.
void BottleItem::RaiseDrawingOrder(int by) {
  std::vector<engine::SpriteRenderer*> sprites{GetComponent<engine::SpriteRenderer>(),
                                               SpriteOf(transform()->Find("BottleImg")), bottleMaskSR.Get()};
  // The covers sit between the liquid and the glass, so they move with them.
  for (const engine::Ref<engine::GameObject>& cover : specials) {
    if (cover) sprites.push_back(cover->GetComponent<engine::SpriteRenderer>());
  }
  // A sprite may be reached in more than one way and would then be raised twice; sorting brings
  // repeats together so that unique can drop them.
  std::sort(sprites.begin(), sprites.end());
  sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
  for (engine::SpriteRenderer* sprite : sprites) {
    if (sprite) sprite->sortingOrder += by;
  }
}

void BottleItem::AddSpeed() {
  speed = kSpeedUp;
  if (engine::AudioSource* sound = pourAudio.Get(); sound && sound->isPlaying()) sound->SetPitch(kSpeedUpPitch);
}

void BottleItem::StopPourSound() {
  if (engine::AudioSource* sound = pourAudio.Get()) {
    sound->Stop();
    // Undoes AddSpeed's pitch, so the source is not left at 1.5 for a later clip.
    sound->SetPitch(1);
  }
  pourAudio.Reset();
}

// Sets the slots at once but lets the picture follow: the level glides for 0.2 s under the old
// colours, then the new ones are pushed. The callback checks its reference because the bottle may
// be gone by then.
void BottleItem::RefreshColor(const std::array<int, kSlots>& colors, int num) {
  colorIndexs = colors;
  numberOfColorsInBottle = std::clamp(num, 0, kSlots);
  UpdateTopColorValues();
  engine::Ref<BottleItem> self = this;
  engine::TweenMaterialFloat(bottleMaskSR.Get(), "_FillAmount", FillFor(numberOfColorsInBottle), kUndoFillSeconds)
      .OnComplete([self] {
        if (self) self->UpDateColorsOnShader(false);
      });
}

void BottleItem::PlauFullFx(bool o) {
  if (!o) return;
  if (AudioMgr* audio = AudioMgr::Instance()) {
    audio->PlayClipById(kFullClip);
    audio->Vibrate(100);
  }
  // Set before the ribbon is looked up, so a bottle without one is still marked full.
  isFull = true;
  engine::Transform* ribbon = transform()->Find("Effect_ribbon");
  if (!ribbon) return;
  engine::Transform* particle = ribbon->Find("Particle");
  if (auto* renderer = particle ? particle->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr) {
    if (needs.fullMaterial) renderer->SetSharedMaterial(needs.fullMaterial());
  }
  ribbon->gameObject()->SetActive(true);
  if (auto* effect = ribbon->gameObject()->GetComponentInChildren<engine::ParticleSystem>()) effect->Play();
}

void RegisterBottleItem() {
  engine::ComponentRegistry::Register<BottleItem>("BottleItem")
      .Property<std::vector<int>>(
          "colorIndexs", [](const BottleItem& b) { return std::vector<int>(b.colorIndexs.begin(), b.colorIndexs.end()); },
          [](BottleItem& b, const std::vector<int>& v) {
            // A shorter list leaves the remaining slots as they were, and entries past the last
            // slot are dropped.
            for (size_t i = 0; i < v.size() && i < b.colorIndexs.size(); ++i) b.colorIndexs[i] = v[i];
          })
      .Property<int>(
          "numberOfColorsInBottle", [](const BottleItem& b) { return b.numberOfColorsInBottle; },
          [](BottleItem& b, int count) { b.numberOfColorsInBottle = count; })
      .Field("bottleMaskSR", &BottleItem::bottleMaskSR)
      .Field("timeToRotate", &BottleItem::timeToRotate)
      .Field("scaleAndRotCurve", &BottleItem::scaleAndRotCurve)
      .Field("fillCurve", &BottleItem::fillCurve)
      .Field("rotCurve", &BottleItem::rotCurve)
      .Field("rotaionValues", &BottleItem::rotaionValues)
      .Field("leftRotationPoint", &BottleItem::leftRotationPoint)
      .Field("rightRotationPoint", &BottleItem::rightRotationPoint)
      .Field("specials", &BottleItem::specials);
}
