#pragma once
// One bottle on the board: its layers (BottleSlots), the liquid material that shows them, and the
// pour the board starts on it as a chain of routines that each step once a frame, at the end of the
// frame: move beside the target, tilt while the stream falls and the target fills, then tilt back
// and move home together. The target's layers change when the pour starts, the source's when its
// tilt ends; the animation only shows those changes.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/tween/animation_curve.h"
#include "framework/core/audio_mgr.h"
#include "game/puzzle/bottle_slots.h"

namespace engine {
class GameObject;
class LineRenderer;
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

class BottleItem : public engine::Behaviour, public BottleSlots {
 public:
  /// What the board hands a bottle when it makes it. Left empty, the bottle shows white layers,
  /// draws no stream or ribbon and tells nobody when its pour ends.
  struct Needs {
    /// The palette colour of a colour index.
    std::function<engine::Color(int index)> color;
    /// The next pour stream and full-bottle ribbon material of the board's pools.
    std::function<engine::LineRenderer*()> stream;
    std::function<std::shared_ptr<engine::Material>()> fullMaterial;
    /// Called when this bottle's pour has ended and it is home again.
    std::function<void(BottleItem* bottleItem, BottleItem* bebottleItem)> pourEnded;
    /// A mystery level: only the top run shows.
    bool specialMode = false;
  };

  /// Audio table rows of the bottle's sounds.
  static constexpr int kFullClip = 2;
  static constexpr int kPourClip = 4;

  // From the template.
  /// The liquid sprite; its own material takes the shader values.
  engine::Ref<engine::SpriteRenderer> bottleMaskSR;
  /// Base duration of the tilt, in seconds.
  float timeToRotate = 1;
  /// Tilt angle to the shader value "_Sarm".
  engine::AnimationCurve scaleAndRotCurve;
  /// Tilt angle to the source's fill level while it tilts: the most it holds at that angle.
  engine::AnimationCurve fillCurve;
  /// Tilt angle to the tilt's pace.
  engine::AnimationCurve rotCurve;
  /// Tilt angles in degrees; entry r is the final tilt of a pour that leaves 3 - r layers.
  std::vector<float> rotaionValues;
  /// The pour spouts (the lip's outer corners).
  engine::Ref<engine::Transform> leftRotationPoint, rightRotationPoint;
  /// One cover per slot, shown over hidden layers in mystery levels.
  std::vector<engine::Ref<engine::GameObject>> specials;

  // Working state.
  /// Given by the board that made the bottle.
  Needs needs;
  /// Fill levels for 0 to 4 layers, read from the material when the bottle starts.
  std::array<float, 5> fillAmounts{0, 0.25f, 0.5f, 0.75f, 1};
  /// The target of this bottle's pour.
  engine::Ref<BottleItem> bottleControllerRef;
  /// Being filled (a target).
  bool beFillIng = false;
  /// Pouring (a source), until it is home.
  bool fillIng = false;
  int numberOfColorsToTransfer = 0;
  engine::Ref<engine::Transform> chosenRotationPoint;
  /// +1 pouring from the left spout, -1 from the right one.
  float dircetionMultiplier = 1;
  /// Where the chosen spout is held during the pour.
  glm::vec3 lrRotPos{0};
  /// Rest position on the board.
  glm::vec3 originalPosition{0};
  engine::Ref<engine::LineRenderer> lineRenderer;
  /// The tilt has ended; the stream drains from the top.
  bool isStopOut = false;
  /// Animation speed: 1, or 3 after a speed-up.
  float speed = 1;
  /// The full-bottle effect has played for this bottle.
  bool isFull = false;
  /// The pour sound while it plays.
  AudioMgr::SourceRef pourAudio;

  bool BeFillIng() const { return beFillIng; }
  bool FillIng() const { return fillIng; }

  /// Pushes the four slot colours to the material (tweened over 0.4 s in a mystery level unless isInit).
  void UpDateColorsOnShader(bool isInit);
  /// The colour slot `index` shows; in a mystery level it also shows or hides that slot's cover.
  engine::Color GetColorIndex(int index);
  /// How far a selected bottle is lifted above its rest position.
  static constexpr float kLiftHeight = 0.5f;

  /// Lifts the bottle kLiftHeight above its rest position over 0.4 s.
  void ShowClick();
  /// Lowers it back over 0.4 s.
  void ClearClick();
  /// Places it at its rest position at once.
  void MoveOriginal();
  /// Starts the pour into bottleControllerRef, which the board has already accepted.
  void StartColorTransfer();
  /// Picks the spout, the tilt's direction and where the spout is held, keeping the tilt on screen.
  void ChoseRotationPointAndDirection();
  /// Makes the pour under way three times as fast, its pour sound included.
  void AddSpeed();
  /// Undo: takes these slots and count and lets the fill level run to them over 0.2 s.
  void RefreshColor(const std::array<int, kSlots>& colors, int num);
  /// When `o`: the full-bottle sound, a 100 ms vibration and the ribbon effect.
  void PlauFullFx(bool o);
  /// Sets the rest position.
  void SetPos(const glm::vec3& pos) { originalPosition = pos; }
  /// Starts the fill of this bottle (a target) by that many layers.
  void FillUpAdd(int numOfColorToTr);
  /// Where the bottle's pictures (glass, liquid, covers) lie in the world, or none without any.
  std::optional<engine::Rect> DrawnBounds() const;
  /// Bottle skins change by replacing the bottle, so this does nothing.
  void RefreshSkin(int /*id*/) {}

  void Start() override;

  /// The routines of a pour, started by one another.
  engine::Routine MoveBottle();
  engine::Routine RotateBottle();
  engine::Routine LineStartIE();
  engine::Routine FillUpAddIE(int numOfColorToTr);
  engine::Routine RotateBottleBack();
  engine::Routine MoveBottleBack();

 private:
  engine::Material* LiquidMaterial() const;
  engine::Color PaletteColor(int index) const;
  void SetLiquidFloat(const std::string& name, float value) const;
  float FillFor(int layers) const;
  float TiltAngleAt(int index) const;
  /// Turns the bottle to `angle` about the view axis.
  void SetTilt(float angle);
  /// Moves the bottle so that the chosen spout sits at lrRotPos.
  void HoldSpout();
  /// Shifts the drawing order of every sprite of the bottle, so a pouring bottle draws on top.
  void RaiseDrawingOrder(int by);
  void StopPourSound();
  void SetCover(int index, bool shown);

  /// The final tilt of the pour under way.
  float finalAngle_ = 0;
  /// The tilt back of the pour under way, which its move home waits for.
  engine::RoutineHandle tiltBack_;
};

void RegisterBottleItem();
