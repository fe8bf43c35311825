// Every bottle skin on the board, at 60 and at 30 frames a second: pours of one to four layers, into
// a target on the left of the source and on the right, run on the virtual clock to their end within
// a bounded time, leave the right layers and the fill levels of the new counts, bring the source home
// upright with one pour sound (and one vibration for a target made full), and give the board back
// for the next tap, even a tap made the moment it is taken again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/game/board_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/audio_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "host/android/device_records.h"
#include "host/host.h"

namespace board_test {
namespace {

using Layers_ = std::vector<int>;

/// Game time a pour has to end in, from the tap on the target until everything is at rest.
constexpr double kPourBound = 10;
/// How near the liquid ends to the fill level of its layer count.
constexpr float kFillTolerance = 0.005f;

/// A pour of two bottles: the layers each holds before it, bottom first.
struct PourCase {
  Layers_ source, target;
  /// Layers it moves (the source's top run, at most the target's free slots).
  int moved;
};

// Every amount from one to four layers, every tilt entry (3 minus the layers the source keeps),
// targets that start empty, part-filled and end full, and a run bigger than the free room.
const PourCase kCases[] = {
    {{2, 3, 4, 1}, {1, 1, 1}, 1},  // keeps 3: the shortest tilt; the target ends full
    {{2, 3, 1}, {}, 1},            // keeps 2
    {{2, 1}, {1, 1}, 1},           // keeps 1
    {{1}, {1}, 1},                 // empties the source: the longest tilt
    {{2, 1, 1, 1}, {1, 1, 1}, 1},  // a run of 3 into one free slot moves one layer
    {{2, 3, 1, 1}, {1}, 2},        // keeps 2
    {{2, 1, 1}, {1, 1}, 2},        // keeps 1; the target ends full
    {{1, 1}, {}, 2},               // empties the source
    {{2, 1, 1, 1}, {}, 3},         // keeps 1
    {{1, 1, 1}, {1}, 3},           // empties the source; the target ends full
    {{1, 1, 1, 1}, {}, 4},         // a full bottle poured out whole (never started by a tap)
};

/// Signed tilt in degrees, in (-180, 180].
float TiltOf(BottleItem* b) {
  float z = std::fmod(b->transform()->eulerAngles().z, 360.0f);
  if (z > 180) z -= 360;
  if (z <= -180) z += 360;
  return z;
}

float FillOf(BottleItem* b) { return b->bottleMaskSR->material()->GetFloat("_FillAmount"); }

/// The fill level the bottle's material gives for this many layers.
float FillFor(BottleItem* b, int layers) {
  return b->bottleMaskSR->material()->GetFloat("_Fill" + std::to_string(layers));
}

Layers_ Plus(Layers_ layers, int colour, int count) {
  layers.insert(layers.end(), static_cast<size_t>(count), colour);
  return layers;
}

std::string Describe(const PourCase& c, bool targetOnLeft) {
  auto list = [](const Layers_& l) {
    std::string s = "{";
    for (size_t i = 0; i < l.size(); ++i) {
      if (i) s += ',';
      s += std::to_string(l[i]);
    }
    return s + "}";
  };
  return list(c.source) + " into " + list(c.target) + " on the " + (targetOnLeft ? "left" : "right");
}

/// Skin id and frames a second.
using SkinAndRate = std::tuple<int, int>;

class BottleSkins : public BoardFixture, public ::testing::WithParamInterface<SkinAndRate> {
 protected:
  BottleSkins() {
    engine.SetVirtualFrameStep(1.0 / std::get<1>(GetParam()));
    engine::Application::SetPersistentDataPath(folder.Path().string());  // the phone's event log
    Kiln2Platform::Forget();
  }
  ~BottleSkins() override {
    phone.reset();
    Kiln2Platform::Forget();
  }

  /// The board of level 2 in this skin, on a phone whose vibrations are counted.
  GameControl& PlaySkin() {
    auto started = host::Host::Start({});
    EXPECT_TRUE(started.Ok()) << started.ErrorText();
    if (started.Ok()) phone = std::move(*started);
    GamePrefs::Instance().SetShopBottleItemUse_id(Skin());
    GameControl& board = Play(2);
    EXPECT_EQ(board.skinId, Skin());
    EXPECT_EQ(board.bottlePrefab, board.bottlePrefabs.at(static_cast<size_t>(Skin() - 101)));
    EXPECT_NE(AudioMgr::Instance(), nullptr);
    return board;
  }
  static int Skin() { return std::get<0>(GetParam()); }

  size_t Routines() { return engine.world().routines().Count(); }
  size_t Vibrations() const { return phone ? phone->records().vibrations().size() : 0; }

  /// Sources of the audio manager that play this clip now.
  static int Playing(const std::string& clip) {
    AudioMgr* audio = AudioMgr::Instance();
    if (!audio) return 0;
    int playing = 0;
    for (engine::AudioSource* s : audio->gameObject()->GetComponents<engine::AudioSource>()) {
      playing += s->isPlaying() && s->clip() && s->clip()->name() == clip;
    }
    return playing;
  }

  static bool StreamShown() {
    for (const engine::Ref<engine::LineRenderer>& line : Board()->lineRenderers) {
      if (line && line->enabled() && line->gameObject()->activeInHierarchy()) return true;
    }
    return false;
  }

  /// What one pour did while it ran.
  struct Run {
    double seconds = 0;
    int pourSounds = 0, fullSounds = 0;
    float steepest = 0;
  };

  /// Runs frames until the pour from `source` into `target` is at rest everywhere (or the bound
  /// has passed): both bottles idle, no routine beyond `routinesAtRest`, no stream, no pour sound,
  /// the source home and upright.
  Run RunPour(BottleItem* source, BottleItem* target, size_t routinesAtRest, const glm::vec3& sourceHome) {
    Run run;
    bool pourSound = false;
    int fullPlaying = Playing("bottle_full");
    auto atRest = [&] {
      return !source->fillIng && !source->beFillIng && !target->fillIng && !target->beFillIng &&
             Routines() == routinesAtRest && !StreamShown() && Playing("pour") == 0 &&
             source->transform()->position() == sourceHome && TiltOf(source) == 0;
    };
    while (run.seconds < kPourBound && !atRest()) {
      engine.RunFrame();
      run.seconds += engine.virtualFrameStep();
      run.pourSounds += source->pourAudio && !pourSound;
      pourSound = static_cast<bool>(source->pourAudio);
      const int full = Playing("bottle_full");
      run.fullSounds += std::max(full - fullPlaying, 0);
      fullPlaying = full;
      if (std::abs(TiltOf(source)) > std::abs(run.steepest)) run.steepest = TiltOf(source);
    }
    return run;
  }

  std::unique_ptr<host::Host> phone;
};

TEST_P(BottleSkins, EveryPourEndsInTimeWithItsLayersFillLevelsAndBottlesAtRest) {
  GameControl& board = PlaySkin();
  // The spare bottle is never finished, so no pour ends the level and the board keeps taking taps.
  const Layers_ spare{3, 4};

  for (const PourCase& c : kCases) {
    for (const bool targetOnLeft : {true, false}) {
      SCOPED_TRACE(Describe(c, targetOnLeft));
      // Spare, source and target in a row, the target on the asked side of the source.
      if (targetOnLeft) {
        Arrange({c.target, c.source, spare});
      } else {
        Arrange({spare, c.source, c.target});
      }
      const int s = 1, t = targetOnLeft ? 0 : 2, other = 2 - t;
      BottleItem* source = At(s);
      BottleItem* target = At(t);
      const glm::vec3 sourceHome = source->transform()->position();
      const glm::vec3 targetHome = target->transform()->position();
      ASSERT_EQ(source->originalPosition, sourceHome);
      const size_t routinesAtRest = Routines();
      const size_t vibrationsBefore = Vibrations();
      const int colour = c.source.back();

      if (c.moved < 4) {
        Tap(s);
        ASSERT_EQ(board.firstBottle.Get(), source);
        Tap(t);
        ASSERT_TRUE(source->fillIng) << "the pour was accepted";
      } else {
        source->bottleControllerRef = target;
        source->UpdateTopColorValues();
        target->UpdateTopColorValues();
        source->StartColorTransfer();
      }
      EXPECT_EQ(source->numberOfColorsToTransfer, c.moved);
      EXPECT_EQ(source->dircetionMultiplier, targetOnLeft ? 1.0f : -1.0f) << "the spout on the target's side";

      const Run run = RunPour(source, target, routinesAtRest, sourceHome);
      EXPECT_LT(run.seconds, kPourBound) << "the pour never came to rest";
      EXPECT_FALSE(source->fillIng || target->beFillIng) << "a bottle is still busy";
      EXPECT_EQ(Routines(), routinesAtRest) << "a routine of the pour is still running";
      EXPECT_FALSE(StreamShown()) << "the stream is still shown";
      EXPECT_EQ(Playing("pour"), 0) << "the pour sound still plays";
      EXPECT_EQ(run.pourSounds, 1) << "the pour sound plays once";
      const bool madeFull = target->PD_IsFull();
      EXPECT_EQ(run.fullSounds, madeFull ? 1 : 0) << "the full-bottle sound plays once for a target made full";
      EXPECT_EQ(Vibrations() - vibrationsBefore, madeFull ? 1u : 0u) << "one vibration for a target made full";
      const int kept = static_cast<int>(c.source.size()) - c.moved;
      EXPECT_NEAR(run.steepest, source->dircetionMultiplier * source->rotaionValues.at(static_cast<size_t>(3 - kept)),
                  0.5f)
          << "the tilt for " << kept << " layers kept, towards the target";

      // Layers: the moved ones on top of the target's, the rest in the source.
      EXPECT_EQ(Layers(t), Plus(c.target, colour, c.moved));
      EXPECT_EQ(Layers(s), Layers_(c.source.begin(), c.source.end() - c.moved));

      // Fill levels: each bottle shows its new count.
      const int targetCount = static_cast<int>(c.target.size()) + c.moved;
      EXPECT_NEAR(FillOf(target), FillFor(target, targetCount), kFillTolerance)
          << "the target shows " << targetCount << " layers";
      EXPECT_NEAR(FillOf(source), FillFor(source, kept), kFillTolerance) << "the source shows " << kept << " layers";

      // Positions and rotations.
      EXPECT_EQ(source->transform()->position(), sourceHome);
      EXPECT_EQ(target->transform()->position(), targetHome);
      EXPECT_FLOAT_EQ(TiltOf(source), 0);
      EXPECT_FLOAT_EQ(TiltOf(target), 0);

      // The board takes taps again: the spare is picked up and put down.
      Tap(other);
      EXPECT_EQ(board.firstBottle.Get(), At(other)) << "a tap after the pour was refused";
      Tap(other);
      EXPECT_FALSE(board.firstBottle);
      engine.RunSeconds(0.5);
      if (HasFailure()) return;
    }
  }
}

// A player who taps again the moment the board hears a pour has ended starts the next pour from a
// bottle that may still be tilting back: that pour still tilts, and leaves the liquid, for its own
// layers.
TEST_P(BottleSkins, APourTappedTheMomentThePreviousEndsTiltsForItsOwnLayers) {
  GameControl& board = PlaySkin();
  // A run of three: one layer fits in the first target, one in the second.
  Arrange({{1, 1, 1}, {2, 1, 1, 1}, {1, 1, 1}, {3, 4}});
  BottleItem* source = At(1);
  const glm::vec3 home = source->transform()->position();
  const size_t routinesAtRest = Routines();

  Tap(1);
  Tap(0);
  for (double t = 0; t < kPourBound && source->fillIng; t += engine.virtualFrameStep()) engine.RunFrame();
  ASSERT_TRUE(board.PdCanAddBottle()) << "the first pour never ended";
  EXPECT_EQ(Layers(1), (Layers_{2, 1, 1}));

  Tap(1);
  ASSERT_EQ(board.firstBottle.Get(), source) << "the source is taken again as soon as its pour has ended";
  Tap(2);
  ASSERT_TRUE(source->fillIng);
  EXPECT_EQ(source->numberOfColorsToTransfer, 1);
  const Run run = RunPour(source, At(2), routinesAtRest, home);
  EXPECT_LT(run.seconds, kPourBound) << "the second pour never came to rest";
  EXPECT_EQ(Layers(1), (Layers_{2, 1}));
  EXPECT_EQ(Layers(2), (Layers_{1, 1, 1, 1}));
  EXPECT_NEAR(run.steepest, -source->rotaionValues.at(1), 0.5f) << "the tilt for two layers kept";
  EXPECT_NEAR(FillOf(source), FillFor(source, 2), kFillTolerance) << "the source shows its two layers";
  EXPECT_EQ(source->transform()->position(), home);
  EXPECT_FLOAT_EQ(TiltOf(source), 0);
}

INSTANTIATE_TEST_SUITE_P(Skins, BottleSkins, ::testing::Combine(::testing::Range(101, 107), ::testing::Values(60, 30)),
                         [](const ::testing::TestParamInfo<SkinAndRate>& info) {
                           return "Bottle" + std::to_string(std::get<0>(info.param)) + "At" +
                                  std::to_string(std::get<1>(info.param)) + "fps";
                         });

}  // namespace
}  // namespace board_test
