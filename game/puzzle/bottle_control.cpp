/*
 * Runs a pour between two bottles as a chain of coroutines. BeginPour checks both bottles, writes
 * the moved colours into the target and marks the pair busy; MoveBottle, which the test key skips,
 * carries the source over, and RotateBottle tilts it and passes the liquid level across. Both
 * layer counts change only when the tilt ends, and the target is released at that moment.
 * RotateBottleBack and MoveBottleBack then run side by side, and the source is free again when
 * both have ended.
 */
#include "game/puzzle/bottle_control.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr engine::KeyCode kPourKey = engine::KeyCode::K;
constexpr glm::vec3 kViewAxis{0, 0, 1};
constexpr int kPouringOrderRaise = 2;
// The liquid flows once the tilt's fill level is this far below the bottle's level.
constexpr float kPourMargin = 0.005f;
constexpr float kStreamLength = 14.7f;
// The tilt back closes in on upright at this share of its elapsed time per frame.
constexpr float kTiltBackPull = 0.1f;
// The tilt never stalls, whatever the pace curve says.
constexpr float kSlowestTiltPace = 0.05f;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

engine::Material* BottleControl::LiquidMaterial() const {
  engine::SpriteRenderer* mask = bottleMaskSR.Get();
  return mask ? mask->material() : nullptr;
}

void BottleControl::SetLiquidFloat(std::string_view name, float value) const {
  if (engine::Material* m = LiquidMaterial()) m->SetFloat(name, value);
}

float BottleControl::FillFor(int layers) const {
  return fillAmounts[static_cast<size_t>(std::clamp(layers, 0, kSlots))];
}

float BottleControl::TiltAngle() const {
  if (rotaionValues.empty()) return 0;
  return rotaionValues[static_cast<size_t>(std::clamp(rotationIndex, 0, static_cast<int>(rotaionValues.size()) - 1))];
}

void BottleControl::Start() {
  SetLiquidFloat("_FillAmount", FillFor(numberOfColorsInBottle));
  // Taken once here; MoveBottleBack returns to it after a pour, so the bottle must already stand
  // in its place.
  originalPosition = transform()->position();
  UpDateColorsOnShader();
  UpdateTopColorValues();
}

void BottleControl::OnDestroy() {
  // A target left half-way through a pour would refuse every later one.
  if (!pouring_) return;
  if (BottleControl* target = bottleControllerRef.Get()) target->beingFilled_ = false;
}

void BottleControl::Update() {
  if (!justThisBottle || !engine::Input::GetKeyUp(kPourKey)) return;
  BottleControl* target = bottleControllerRef.Get();
  if (!target || !target->FillBottleCheck(topColor)) return;
  // The bottle tilts where it stands, with no raise of its drawing order. BeginPour repeats the
  // colour test after refreshing topColor.
  if (BeginPour()) StartCoroutine(RotateBottle());
}

void BottleControl::UpDateColorsOnShader() {
  engine::Material* m = LiquidMaterial();
  if (!m) return;
  for (int i = 0; i < kSlots; ++i) m->SetColor("_Color" + std::to_string(i + 1), bottleColors[static_cast<size_t>(i)]);
}

void BottleControl::UpdateTopColorValues() {
  const int count = std::clamp(numberOfColorsInBottle, 0, kSlots);
  // An empty bottle has no slot count - 1 to read, so it keeps its former topColor, run and
  // rotationIndex.
  if (count == 0) return;
  topColor = bottleColors[static_cast<size_t>(count - 1)];
  numberOfColorLayers = layer_rules::TopRun(bottleColors, count);
  rotationIndex = layer_rules::TiltEntry(numberOfColorLayers, count);
}

bool BottleControl::FillBottleCheck(const engine::Color& colorToCheck) const {
  return layer_rules::TakesLayer(numberOfColorsInBottle, topColor, colorToCheck);
}

void BottleControl::ChoseRotationPointAndDirection() {
  BottleControl* target = bottleControllerRef.Get();
  if (!target) return;
  if (transform()->position().x > target->transform()->position().x) {
    chosenRotationPoint = leftRotationPoint;
    dircetionMultiplier = -1;
  } else {
    chosenRotationPoint = rightRotationPoint;
    dircetionMultiplier = 1;
  }
}

void BottleControl::CalculateRotationIndex(int num) {
  // With 4 layers, a top run of 2 and room for 1, one layer goes and three stay, so the index is 3
  // - 3 = 0.
  rotationIndex = layer_rules::TiltEntry(std::min(num, numberOfColorLayers), numberOfColorsInBottle);
}

bool BottleControl::BeginPour() {
  BottleControl* target = bottleControllerRef.Get();
  if (!target || target == this || InPour() || target->InPour() || numberOfColorsInBottle <= 0) return false;
  UpdateTopColorValues();
  // The refreshed top colour decides: a tilt without moved layers would change both counts wrongly.
  if (!target->FillBottleCheck(topColor)) return false;
  ChoseRotationPointAndDirection();
  const int base = std::clamp(target->numberOfColorsInBottle, 0, kSlots);
  numberOfColorsToTransfer = std::min(numberOfColorLayers, kSlots - base);
  // With a run of 3 and a target holding 2, min(3, 4 - 2) = 2 layers go to slots 2 and 3. The
  // target's count stays at 2 until RotateBottle ends.
  for (int i = 0; i < numberOfColorsToTransfer; ++i) target->bottleColors[static_cast<size_t>(base + i)] = topColor;
  target->UpDateColorsOnShader();
  CalculateRotationIndex(kSlots - base);
  pouring_ = true;
  target->beingFilled_ = true;
  return true;
}

void BottleControl::StartColorTransfer() {
  if (!BeginPour()) return;
  RaiseDrawingOrder(kPouringOrderRaise);
  StartCoroutine(MoveBottle());
}

void BottleControl::FillUp(float fillAmountToAdd) {
  if (engine::Material* m = LiquidMaterial()) m->SetFloat("_FillAmount", m->GetFloat("_FillAmount") + fillAmountToAdd);
}

engine::Routine BottleControl::MoveBottle() {
  BottleControl* target = bottleControllerRef.Get();
  const bool fromLeft = chosenRotationPoint.Get() == leftRotationPoint.Get();
  // The sides are matched: a source tilting about its left pivot stands to the right of the
  // target, so it heads for the target's right pivot.
  engine::Transform* spot = target ? (fromLeft ? target->rightRotationPoint : target->leftRotationPoint).Get() : nullptr;
  startPosition = transform()->position();
  endPosition = spot ? spot->position() : startPosition;
  // Two units of t a second make this a half-second move. The last frame may fall short of 1, so
  // the end position is set outright afterwards.
  for (float t = 0; t <= 1; t += 2 * engine::Time::deltaTime()) {
    transform()->SetPosition(glm::mix(startPosition, endPosition, t));
    co_await engine::WaitForEndOfFrame();
  }
  transform()->SetPosition(endPosition);
  StartCoroutine(RotateBottle());
}

engine::Routine BottleControl::RotateBottle() {
  finalAngle_ = dircetionMultiplier * TiltAngle();
  const float level = FillFor(numberOfColorsInBottle);
  // Remembers the level last drawn, so that pourTo can hand on differences: 0.75 to 0.6 to 0.5
  // gives the target 0.15 and then 0.1, in sum 0.25.
  float shownFill = level;
  // The target gains exactly what this bottle's shown level loses.
  auto pourTo = [this, &shownFill](float fill) {
    SetLiquidFloat("_FillAmount", fill);
    if (BottleControl* target = bottleControllerRef.Get()) target->FillUp(shownFill - fill);
    shownFill = fill;
  };
  bool streaming = false;
  float lastAngle = 0;
  for (float t = 0; t < timeToRotate;) {
    const float angle = Lerp(0, finalAngle_, t / timeToRotate);
    if (engine::Transform* pivot = chosenRotationPoint.Get()) {
      // RotateAround turns by an increment, so each frame passes only the change of angle since
      // the last one.
      transform()->RotateAround(pivot->position(), kViewAxis, lastAngle - angle);
    }
    lastAngle = angle;
    SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(angle));
    const float holds = fillCurve.Evaluate(angle);
    if (level > holds + kPourMargin) {
      if (!streaming) ShowStream(true);
      streaming = true;
      pourTo(holds);
    }
    t += engine::Time::deltaTime() * std::max(rotCurve.Evaluate(angle), kSlowestTiltPace);
    co_await engine::WaitForEndOfFrame();
  }
  SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(finalAngle_));
  // Settles the level at the exact final angle, which the loop may not reach, and moves the liquid
  // even if the tilt never got to streaming.
  pourTo(fillCurve.Evaluate(finalAngle_));
  numberOfColorsInBottle -= numberOfColorsToTransfer;
  if (BottleControl* target = bottleControllerRef.Get()) {
    target->numberOfColorsInBottle += numberOfColorsToTransfer;
    target->beingFilled_ = false;
  }
  ShowStream(false);
  // Set before either coroutine starts, since each counts one off on ending.
  returnSteps_ = 2;
  StartCoroutine(RotateBottleBack());
  StartCoroutine(MoveBottleBack());
}

engine::Routine BottleControl::RotateBottleBack() {
  float lastAngle = finalAngle_;
  for (float t = 0; t < timeToRotate; t += engine::Time::deltaTime()) {
    const float angle = Lerp(finalAngle_, 0, t / timeToRotate);
    const glm::quat toward = engine::Transform::EulerToQuat({0, 0, lastAngle - angle});
    // The rotation aimed at holds just one frame's change of angle, so it lies near upright. The
    // pull stays below timeToRotate * 0.1, too weak to arrive there, so upright is set exactly
    // after the loop.
    transform()->SetRotation(glm::slerp(transform()->rotation(), toward, std::clamp(t * kTiltBackPull, 0.0f, 1.0f)));
    lastAngle = angle;
    SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(angle));
    co_await engine::WaitForEndOfFrame();
  }
  UpdateTopColorValues();
  transform()->SetRotation(glm::quat(1, 0, 0, 0));
  SetLiquidFloat("_Sarm", scaleAndRotCurve.Evaluate(0));
  EndReturnStep();
}

engine::Routine BottleControl::MoveBottleBack() {
  // Turning about a pivot has shifted the bottle's own position, so even a pour from the test key
  // has a way home to cover.
  startPosition = transform()->position();
  endPosition = originalPosition;
  for (float t = 0; t <= 1; t += 2 * engine::Time::deltaTime()) {
    transform()->SetPosition(glm::mix(startPosition, endPosition, t));
    co_await engine::WaitForEndOfFrame();
  }
  transform()->SetPosition(endPosition);
  // Only what the pour raised comes down again; a pour from the test key raised nothing.
  RaiseDrawingOrder(-raisedOrder_);
  EndReturnStep();
}

void BottleControl::EndReturnStep() {
  // The move takes about half a second and the tilt back timeToRotate, so either can end last.
  // Clearing pouring_ after the first would admit a new pour while the other still turns or moves
  // the bottle.
  if (--returnSteps_ <= 0) pouring_ = false;
}

void BottleControl::RaiseDrawingOrder(int by) {
  raisedOrder_ += by;
  engine::SpriteRenderer* own = GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* liquid = bottleMaskSR.Get();
  if (own) own->sortingOrder += by;
  // Both references may name one renderer, which must be shifted only once.
  if (liquid && liquid != own) liquid->sortingOrder += by;
}

void BottleControl::ShowStream(bool shown) {
  engine::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  engine::Transform* pivot = chosenRotationPoint.Get();
  if (shown && pivot) {
    const glm::vec3 from = pivot->position();
    // The tilt turns about this pivot, so the line's ends are written once, when the flow starts.
    line->positions = {from, from - glm::vec3(0, kStreamLength, 0)};
    line->startColor = topColor;
    line->endColor = topColor;
    line->gameObject()->SetActive(true);
  }
  line->SetEnabled(shown && pivot);
}

void RegisterBottleControl() {
  // topColor, the run and rotationIndex are not registered, because Start derives them from the
  // colours and the count.
  engine::ComponentRegistry::Register<BottleControl>("BottleControl")
      .Field("bottleColors", &BottleControl::bottleColors)
      .Field("bottleMaskSR", &BottleControl::bottleMaskSR)
      .Field("timeToRotate", &BottleControl::timeToRotate)
      .Field("scaleAndRotCurve", &BottleControl::scaleAndRotCurve)
      .Field("fillCurve", &BottleControl::fillCurve)
      .Field("rotCurve", &BottleControl::rotCurve)
      .Field("fillAmounts", &BottleControl::fillAmounts)
      .Field("rotaionValues", &BottleControl::rotaionValues)
      .Field("numberOfColorsInBottle", &BottleControl::numberOfColorsInBottle)
      .Field("bottleControllerRef", &BottleControl::bottleControllerRef)
      .Field("justThisBottle", &BottleControl::justThisBottle)
      .Field("leftRotationPoint", &BottleControl::leftRotationPoint)
      .Field("rightRotationPoint", &BottleControl::rightRotationPoint)
      .Field("lineRenderer", &BottleControl::lineRenderer);
}
