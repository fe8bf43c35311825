#pragma once
// A self-contained bottle for trying pours out in a scene of its own: it keeps its layers as
// colours and pours into the bottle it names when the test key K is released, without a board. It
// follows the board bottle's shader and curve conventions. A bottle takes part in one pour at a
// time, as source or as target.
#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/animation_curve.h"
#include "game/puzzle/layer_rules.h"

namespace engine {
class LineRenderer;
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

class BottleControl : public engine::Behaviour {
 public:
  static constexpr int kSlots = layer_rules::kSlots;

  /// Layer colours, bottom first.
  std::array<engine::Color, kSlots> bottleColors{};
  /// The liquid sprite; its material takes "_FillAmount", "_Sarm" and "_Color1" to "_Color4".
  engine::Ref<engine::SpriteRenderer> bottleMaskSR;
  /// Duration of the tilt and of the tilt back, in seconds.
  float timeToRotate = 1;
  /// Tilt angle to "_Sarm", to this bottle's fill level, and to the tilt's pace.
  engine::AnimationCurve scaleAndRotCurve, fillCurve, rotCurve;
  /// Fill level for 0 to 4 layers.
  std::array<float, kSlots + 1> fillAmounts{0, 0.25f, 0.5f, 0.75f, 1};
  /// Final tilt angles by rotationIndex.
  std::vector<float> rotaionValues;
  /// 3 minus the layers that stay in the bottle.
  int rotationIndex = 0;
  int numberOfColorsInBottle = kSlots;
  engine::Color topColor;
  /// How many layers from the top down share the top colour.
  int numberOfColorLayers = 1;
  /// The pour target.
  engine::Ref<BottleControl> bottleControllerRef;
  /// This bottle answers the test key.
  bool justThisBottle = false;
  int numberOfColorsToTransfer = 0;
  engine::Ref<engine::Transform> leftRotationPoint, rightRotationPoint, chosenRotationPoint;
  /// Sign of the tilt: -1 about the left pivot, +1 about the right one.
  float dircetionMultiplier = 1;
  /// The rest position and the ends of the move under way.
  glm::vec3 originalPosition{0}, startPosition{0}, endPosition{0};
  /// The stream.
  engine::Ref<engine::LineRenderer> lineRenderer;

  /// Pushes bottleColors to "_Color1" to "_Color4".
  void UpDateColorsOnShader();
  /// Recomputes the top colour, the top run and rotationIndex; nothing for an empty bottle.
  void UpdateTopColorValues();
  /// Whether this bottle takes a layer of that colour: empty, or not full with it on top.
  bool FillBottleCheck(const engine::Color& colorToCheck) const;
  /// Pours about the pivot nearer the target: the left one (tilt sign -1) when the target lies to the left.
  void ChoseRotationPointAndDirection();
  /// rotationIndex for a pour of at most `num` layers.
  void CalculateRotationIndex(int num);
  /// Starts a pour that first moves the bottle to the target's near pivot; refused while either
  /// bottle takes part in a pour, or when the target does not take the top colour.
  void StartColorTransfer();
  /// Raises "_FillAmount" by the amount.
  void FillUp(float fillAmountToAdd);
  /// Whether the bottle takes part in a pour now, as source or as target.
  bool InPour() const { return pouring_ || beingFilled_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Routine MoveBottle();
  engine::Routine RotateBottle();
  engine::Routine RotateBottleBack();
  engine::Routine MoveBottleBack();

 private:
  engine::Material* LiquidMaterial() const;
  void SetLiquidFloat(std::string_view name, float value) const;
  float FillFor(int layers) const;
  float TiltAngle() const;
  // The data side of a pour's start: refuses (false) or writes the moved layers into the target
  // and marks both bottles as taking part.
  bool BeginPour();
  void RaiseDrawingOrder(int by);
  void ShowStream(bool shown);
  // Ends the pour once both its tilt back and its move home have ended.
  void EndReturnStep();

  float finalAngle_ = 0;
  bool pouring_ = false;
  bool beingFilled_ = false;
  int returnSteps_ = 0;
  int raisedOrder_ = 0;
};

/// Registers "BottleControl" for templates. The game does not link it: whoever loads a scene that
/// carries it calls this first.
void RegisterBottleControl();
