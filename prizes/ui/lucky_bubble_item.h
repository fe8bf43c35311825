#pragma once
// The flying bubble: it pops in, flies 18 s along five random segments across the play screen at
// one speed and leaves past the bottom edge. A tap shrinks it and opens the congratulation dialog
// with its piece; the first bubble of a goods id is free, later ones ask for a rewarded video.
#include <array>
#include <memory>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "prizes/puzzle_info.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace PrizeGame::UI {

/// The lucky bubble that flies across the screen, carrying one prize piece.
class LuckyBubbleItem {
 public:
  /// Way-points of one flight.
  static constexpr int TrajectoryCount = 5;
  /// Seconds of the whole flight.
  static constexpr float TrajectoryTime = 18;
  static constexpr const char* kTemplate = "UI/PuzzlePrizes/Bubble";

  /// The way-points and the seconds of each segment.
  using Trajectory = std::pair<std::array<glm::vec3, TrajectoryCount>, std::array<float, TrajectoryCount>>;

  LuckyBubbleItem(engine::Transform* parent, std::shared_ptr<PuzzleInfo> goodsInfo);
  ~LuckyBubbleItem();
  LuckyBubbleItem(const LuckyBubbleItem&) = delete;
  LuckyBubbleItem& operator=(const LuckyBubbleItem&) = delete;

  /// Takes the bubble object from its pool and shows it.
  void Init();
  /// Pops the bubble up at a random start place and sends it on its flight.
  void Show();
  /// The five way-points from `start` and the seconds of each segment.
  Trajectory BubbleTrajectory(const glm::vec3& start) const;
  /// Flies the current segment, then the next, to the end of the path.
  void PlayBubbleAnimation(const Trajectory& trajectory);
  /// The tap: shrinks the bubble, then opens the dialog.
  void OnTap();
  /// Shrinks the bubble away.
  void Close();
  void OpenClaimDialog();
  /// After the claim: a piece taken goes into the bag; the control's clock restarts and the state is stored.
  void GainPuzzle(float duration, bool success);
  /// Stops the flight and gives the object back to its pool.
  void DeleteMe();
  /// Pause and resume the flight; SetTimeScale takes 0 or 1.
  void PauseBubble() { SetTimeScale(0); }
  void ResumeBubble() { SetTimeScale(1); }
  void SetTimeScale(int scale);

  /// The visible area in canvas units, centred on the origin.
  static glm::vec2 SceneArea();

  engine::GameObject* rootObject() const { return root.Get(); }
  const std::shared_ptr<PuzzleInfo>& carried() const { return goodsInfo; }
  /// The segment of the flight under way.
  int segment() const { return trajectoryIndex; }

 private:
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::Image> icon;
  /// The piece carried: the model's current flying-bubble piece.
  std::shared_ptr<PuzzleInfo> goodsInfo;
  /// The piece given on a tap: the carried one, or what a mystic piece turned into.
  std::shared_ptr<PuzzleInfo> rewardInfo;
  bool inited = false;
  int trajectoryIndex = 0;
  float diameter = 0;
  engine::Sequence sequence;
  engine::Tween _tweener;
  int timeScale = 1;
  Trajectory path;
};

}  // namespace PrizeGame::UI
