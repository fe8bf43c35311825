/*
 * Adds simple voices sample by sample into a shared float buffer, so overlapping sounds sum and
 * may pass 1 until Normalise rescales them. The pitched voices advance a running phase instead of
 * computing sin(freq * t), which keeps the wave continuous while the pitch moves. The noise voices
 * draw from the caller's Sequence, so changing the order or number of draws changes whatever is
 * made after them. Normalise belongs after the mixing and fading, since either can change the
 * peak.
 */
#include "tools/lib/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace tools::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = kSampleRate;

// Seconds to a sample index, rounded down: 0.5 gives 22050, and negative times count as 0.
size_t Index(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// Two-pole band-pass (constant peak gain), coefficients recomputed when the centre moves.
class BandPass {
 public:
  // Replaces only the coefficients; the stored samples stay, so the centre can move during a sound
  // without restarting the filter. A larger q narrows the band, and q must not be 0.
  void Tune(double freq, double q) {
    const double w = kTwoPi * freq / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be shifted first, or both history slots would hold the newest sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

Samples Silence(double seconds) { return Samples(Index(seconds), 0.0f); }

void AddStrike(Samples& out, double at, double freq, double amp, double decay, double glide) {
  constexpr double kAttack = 0.002, kGlideTime = 0.004;
  double phase = 0;
  for (size_t i = Index(at), n = 0; i < out.size(); ++i, ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double envelope = std::min(1.0, t / kAttack) * std::exp(-t / decay);
    // The envelope also starts at 0, so the time check keeps the loop from ending on its first
    // sample. With a decay of 0.01 the strike stops after about 92 ms.
    if (envelope < 1e-4 && t > kAttack) break;
    // With freq 1250 and glide 1.6 the pitch starts at 2000 Hz and is near 1526 Hz after 4 ms.
    phase += kTwoPi * freq * (1.0 + (glide - 1.0) * std::exp(-t / kGlideTime)) / kRate;
    out[i] += static_cast<float>(amp * envelope * std::sin(phase));
  }
}

void AddBell(Samples& out, double at, double freq, double amp, double decay) {
  struct Partial {
    double ratio, gain, life;
  };
  constexpr Partial kPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.18, 0.4}, {4.17, 0.08, 0.25}};
  for (const Partial& p : kPartials) AddStrike(out, at, freq * p.ratio, amp * p.gain, decay * p.life);
}

void AddNote(Samples& out, double at, double length, double freq, double amp) {
  constexpr double kAttack = 0.015, kRelease = 0.08;
  constexpr double kHarmonics[] = {1.0, 0.45, 0.22, 0.1};
  double phase = 0;
  // The release comes on top of the length: a note of 0.09 s sounds for 0.17 s.
  const size_t count = Index(length + kRelease);
  for (size_t i = Index(at), n = 0; i < out.size() && n < count; ++i, ++n) {
    const double t = static_cast<double>(n) / kRate;
    double envelope = std::min(1.0, t / kAttack) * (0.75 + 0.25 * std::exp(-t / 0.08));
    if (t > length) envelope *= std::max(0.0, 1.0 - (t - length) / kRelease);
    // Vibrato bends the pitch by at most 0.4 % and grows in over the first 0.3 s; notes of 0.3 s
    // or less stay steady.
    const double vibrato = length > 0.3 ? 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3) : 1.0;
    phase += kTwoPi * freq * vibrato / kRate;
    double wave = 0;
    for (size_t h = 0; h < std::size(kHarmonics); ++h) wave += kHarmonics[h] * std::sin(static_cast<double>(h + 1) * phase);
    // 1.77 is the sum of the harmonic gains, so the wave stays within amp.
    out[i] += static_cast<float>(amp * envelope * wave / 1.77);
  }
}

void AddBubble(Samples& out, double at, double freq, double amp, double decay) {
  // An empty buffer would make the modulo below divide by zero.
  if (out.empty()) return;
  double phase = 0;
  const size_t start = Index(at) % out.size();
  for (size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double envelope = std::min(1.0, t / 0.001) * std::exp(-t / decay);
    if (envelope < 1e-3 && t > 0.001) break;
    phase += kTwoPi * freq * (1.0 + 0.7 * (1.0 - std::exp(-t / decay))) / kRate;
    // In a buffer of 100 samples, a bubble starting at 90 writes its eleventh sample at 0. The
    // loop makes at most one turn, so a bubble never overlaps itself.
    out[(start + n) % out.size()] += static_cast<float>(amp * envelope * std::sin(phase));
  }
}

void AddSweptNoise(Samples& out, Sequence& sequence, double at, double length, double fromFreq, double toFreq,
                   double amp) {
  BandPass filter;
  const size_t count = Index(length);
  for (size_t i = Index(at), n = 0; i < out.size() && n < count; ++i, ++n) {
    const double progress = static_cast<double>(n) / static_cast<double>(count);
    filter.Tune(fromFreq + (toFreq - fromFreq) * progress, 1.2);
    // The swell is 0 at the start and full halfway, where a sweep from 350 to 2600 is centred on
    // 1475 Hz.
    out[i] += static_cast<float>(amp * std::sin(progress * kTwoPi / 2) * filter.Step(sequence.Signed()));
  }
}

void AddLoopingNoise(Samples& out, Sequence& sequence, double centreFreq, double amp) {
  // The same noise filtered twice over; the second pass starts in the state the first pass ended in,
  // so its end runs straight on into its start.
  std::vector<double> noise(out.size());
  // Drawn in advance because both passes must filter identical values.
  for (double& x : noise) x = sequence.Signed();
  BandPass filter;
  filter.Tune(centreFreq, 0.8);
  for (double x : noise) filter.Step(x);
  for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(amp * filter.Step(noise[i]));
}

void FadeEdges(Samples& out, double fadeIn, double fadeOut) {
  // Fades are cut to the clip's length, and a fade of no samples skips its loop and so its
  // division.
  const size_t in = std::min(out.size(), Index(fadeIn)), tail = std::min(out.size(), Index(fadeOut));
  for (size_t i = 0; i < in; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
}

void Normalise(Samples& out, double peak) {
  float largest = 0;
  for (float s : out) largest = std::max(largest, std::abs(s));
  // Silence has no peak to scale from and would divide by zero.
  if (largest == 0) return;
  const auto scale = static_cast<float>(peak / largest);
  for (float& s : out) s *= scale;
}

}  // namespace tools::synth
