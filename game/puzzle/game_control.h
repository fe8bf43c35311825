#pragma once
// The board of one level attempt. It builds the level from the level list when the play scene
// starts, lays the bottles out, reads taps and applies the pour rule, keeps the undo stack, adds
// an extra bottle on request, tests for the end of the level after each pour, counts energy for new
// full bottles in cash mode, asks for the result screens and stores the next level. The rules live
// in board.h; this component keeps the input and the scene, and tells the screens through the
// events it is handed. The scene is reloaded for every attempt, so one board exists per attempt.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/puzzle/board.h"
#include "game/puzzle/board_events.h"

namespace engine {
class LineRenderer;
class Material;
class SpriteRenderer;
class Template;
class Texture;
}  // namespace engine
class BottleItem;
class GuideControl;
struct Level;

/// The board of one level attempt (see the file's head).
class GameControl : public engine::Behaviour {
 public:
  using Prefab = std::shared_ptr<const engine::Template>;

  /// The scene the board lives in, loaded again for every level.
  static constexpr const char* kSceneName = "Game";
  /// Energy a newly full bottle earns in cash mode, and the energy that opens the progress reward.
  static constexpr int kEnergyPerFullBottle = board::kEnergyPerFullBottle;
  static constexpr int kEnergyForReward = board::kEnergyForReward;
  /// Audio table row of the level-end sound.
  static constexpr int kLevelEndClip = 3;
  /// Free extra-bottle boost granted from the developer panel, in seconds.
  static constexpr int kFreeBottleBuffSeconds = 3600;

  /// The board of the loaded play scene, or nullptr.
  static GameControl* instance();
  /// Handed to every board when it is created; set by whoever makes the screens.
  static BoardEvents screenEvents;

  // Set in the scene.
  engine::Ref<GuideControl> guideControl;
  /// The pour streams, handed out in turn.
  std::vector<engine::Ref<engine::LineRenderer>> lineRenderers;
  /// The palette by colour index; grows with random colours for indices past its end.
  std::vector<engine::Color> colors;
  /// Materials of the full-bottle ribbon, handed out in turn.
  std::vector<std::shared_ptr<engine::Material>> bottleFullMats;
  /// One bottle template per skin; skin N uses entry N - 101.
  std::vector<Prefab> bottlePrefabs;
  /// Where the background picture shows; it is fitted to the camera's view.
  engine::Ref<engine::SpriteRenderer> rawImage;
  /// Number of cash-mode backgrounds.
  int bgCount = 1;
  /// Resource path of the cash-mode backgrounds, followed by 1 to bgCount.
  std::string bgPathPrefix = "Image/BG/game_bg_";

  // Working state.
  engine::Ref<BottleItem> firstBottle, secindBottle, lastFirstBottle, lastSecindBottle;
  int curLineIndex = 0;
  int bottleFullMatsIndex = 0;
  /// The bottle template in use.
  Prefab bottlePrefab;
  /// Kept across a restart: the template and the background of the attempt before.
  static Prefab useLastBottle;
  static std::shared_ptr<engine::Texture> useLastBg;
  /// The bottles in board order: the level's columns, then added bottles.
  std::vector<engine::Ref<BottleItem>> bottleList;
  /// The undo stack of this attempt.
  board::UndoStack bottle_ColorIndexs;
  /// What this board tells the screens.
  BoardEvents events;
  bool isGameOver = false;
  /// A mystery level: bottles show only their top run.
  bool specialMode = false;
  /// A pour under way will open the progress reward; new selections wait for it.
  bool openWinIng = false;
  const Level* level = nullptr;
  /// The skin that decides the spacing.
  int skinId = 0;
  engine::RoutineHandle refreshBottleSkinIECor;

  bool IsGameOver() const { return isGameOver; }
  void SetIsGameOver(bool over) { isGameOver = over; }

  void RefreshList();
  void AddBottle();
  bool PdCanAddBottle() const;
  void Withdraw();
  bool PdCanWithdraw() const;
  void AddStack(BottleItem* bottleItem1, BottleItem* bebottleItem);
  bool PDddd(const BottleItem* bebottleItem) const;
  bool PD_IsEnd() const;
  int GetFullCount() const;
  void EventBottleFillEnd(BottleItem* bottleItem, BottleItem* bebottleItem);
  void CloseUIWin();
  void NextLevel();
  /// Stores this board's level as passed (the next level, energy count back to 0), once per board.
  /// A claim that ends the level calls it in its own frame, so the claim and the level it advances
  /// are stored together; the scene reload may come later.
  void StoreLevelPassed();
  void SetBottleBg();
  void SetBottleSkin();
  void RefreshSkin();
  void RefreshBottleSkin();
  Prefab GetRandomBottle();
  engine::Color GetColor(int index);
  engine::LineRenderer* GetLineRenderer();
  std::shared_ptr<engine::Material> GetBottleFullMaterial();
  void GetFreeBottleBuff();

  /// Handles a tap on this bottle (the tap test finds it under the pointer).
  void TapBottle(BottleItem* bottle);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine RefreshBottleSkinIE();
  /// A new bottle from the template under the board, named by its board position.
  BottleItem* MakeBottle(const Prefab& prefab);
  bool AnyBottleBusy() const;
  /// The bottles' slots in board order, for the rules.
  std::vector<const BottleSlots*> Slots() const;
  /// The stored values the energy rules read.
  static board::EnergyState StoredEnergy();
  int IndexOf(const BottleItem* bottle) const;
  void FitBackground();
  bool OnFirstLevel() const;
  void ClearSelection();

  // The level this board stored as passed, 0 until it did.
  int passedLevel_ = 0;
};

void RegisterGameControl();
