#include "tools/lib/audio/sound_kit.h"

#include <array>
#include <cmath>

#include "tools/lib/audio/synth.h"

namespace tools {
namespace {

using namespace synth;

// Notes of the kit's C major palette.
constexpr double kG4 = 392.00, kC5 = 523.25, kE5 = 659.25, kG5 = 783.99;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98, kC7 = 2093.00;
constexpr double kEb4 = 311.13, kBb3 = 233.08;

// A soft wooden pop: a falling-pitch blip over a lower body.
Samples Click() {
  Samples s = Silence(0.07);
  AddStrike(s, 0.0, 1250, 1.0, 0.010, 1.6);
  AddStrike(s, 0.0, 620, 0.45, 0.016);
  FadeEdges(s, 0.0005, 0.01);
  Normalise(s, 0.55);
  return s;
}

// Two seconds of running water: a low wash of noise that swells at a whole number of cycles per loop,
// under a stream of bubbles placed round the loop.
Samples Pour() {
  constexpr double kLength = 2.0;
  Sequence sequence(0x90B7);
  Samples s = Silence(kLength);
  AddLoopingNoise(s, sequence, 520, 0.35);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    s[i] *= static_cast<float>(0.8 + 0.2 * std::sin(6.283185307179586 * 3 * t / kLength));
  }
  for (int b = 0; b < 46; ++b) {
    AddBubble(s, sequence.Unit() * kLength, 380 + 700 * sequence.Unit(), 0.12 + 0.18 * sequence.Unit(),
              0.012 + 0.02 * sequence.Unit());
  }
  Normalise(s, 0.5);
  return s;
}

// A bottle is complete: a quick rising C major bell arpeggio.
Samples BottleFull() {
  Samples s = Silence(1.0);
  AddBell(s, 0.00, kC6, 0.6, 0.35);
  AddBell(s, 0.07, kE6, 0.55, 0.35);
  AddBell(s, 0.14, kG6, 0.55, 0.45);
  AddBell(s, 0.21, kC7, 0.25, 0.4);
  FadeEdges(s, 0.0005, 0.08);
  Normalise(s, 0.7);
  return s;
}

// Level won: four rising notes into a held C major chord, with a bell on top.
Samples LevelWin() {
  Samples s = Silence(1.45);
  const std::array<double, 4> run = {kG4, kC5, kE5, kG5};
  for (size_t i = 0; i < run.size(); ++i) AddNote(s, 0.11 * static_cast<double>(i), 0.09, run[i], 0.5);
  for (double note : {kC5, kE5, kG5, kC6}) AddNote(s, 0.46, 0.75, note, 0.3);
  AddBell(s, 0.46, kC7, 0.2, 0.4);
  FadeEdges(s, 0.0005, 0.1);
  Normalise(s, 0.75);
  return s;
}

// The chest opens: a soft thud, a rising whoosh and a scatter of high sparkles.
Samples ChestOpen() {
  Sequence sequence(0xC4E5);
  Samples s = Silence(1.1);
  AddStrike(s, 0.0, 95, 0.9, 0.07, 1.8);
  AddSweptNoise(s, sequence, 0.02, 0.4, 350, 2600, 0.6);
  constexpr std::array<double, 5> kSparkles = {2093.0, 2349.3, 2637.0, 3136.0, 3520.0};
  for (int i = 0; i < 7; ++i) {
    AddBell(s, 0.28 + 0.07 * i, kSparkles[sequence.Below(kSparkles.size())], 0.22 - 0.02 * i, 0.18);
  }
  FadeEdges(s, 0.0005, 0.1);
  Normalise(s, 0.7);
  return s;
}

// Coins: three bright metallic tings, the last the softest.
Samples Coins() {
  Samples s = Silence(0.65);
  struct Ting {
    double at, freq, amp;
  };
  for (const Ting& t : {Ting{0.0, 2637.0, 0.6}, Ting{0.08, 3136.0, 0.5}, Ting{0.17, 3520.0, 0.3}}) {
    AddStrike(s, t.at, t.freq, t.amp, 0.12);
    AddStrike(s, t.at, t.freq * 2.41, t.amp * 0.35, 0.05);
    AddStrike(s, t.at, t.freq * 3.93, t.amp * 0.15, 0.03);
  }
  FadeEdges(s, 0.0005, 0.06);
  Normalise(s, 0.6);
  return s;
}

// Not allowed: two soft falling notes, low and short.
Samples Error() {
  Samples s = Silence(0.42);
  AddNote(s, 0.0, 0.1, kEb4, 0.5);
  AddNote(s, 0.15, 0.16, kBb3, 0.5);
  FadeEdges(s, 0.0005, 0.04);
  Normalise(s, 0.55);
  return s;
}

constexpr std::array<SoundClip, 7> kKit = {{
    {"click", false, Click},
    {"pour", true, Pour},
    {"bottle_full", false, BottleFull},
    {"level_win", false, LevelWin},
    {"chest_open", false, ChestOpen},
    {"coins", false, Coins},
    {"error", false, Error},
}};

}  // namespace

std::span<const SoundClip> SoundKit() { return kKit; }

std::optional<Samples> MakeSound(std::string_view name) {
  for (const SoundClip& clip : kKit) {
    if (clip.name == name) return clip.make();
  }
  return std::nullopt;
}

}  // namespace tools
