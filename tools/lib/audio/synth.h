#pragma once
// Building blocks of the synthesised sound kit. Times are in seconds, frequencies in Hz; each Add*
// mixes into the buffer and stops at its end.
#include "tools/lib/audio/wav.h"
#include "tools/lib/sequence.h"

namespace tools::synth {

/// A silent buffer of the given length.
Samples Silence(double seconds);

/// A struck sine: a short linear attack, then an exponential decay with time constant `decay`.
/// `glide` makes the pitch start that many times higher and fall to `freq` within a few milliseconds.
void AddStrike(Samples& out, double at, double freq, double amp, double decay, double glide = 1.0);

/// A bell: a few partials above `freq`, the higher ones dying faster.
void AddBell(Samples& out, double at, double freq, double amp, double decay);

/// A held, soft brass-like note with a gentle attack and release and, for long notes, slight vibrato.
void AddNote(Samples& out, double at, double length, double freq, double amp);

/// A water bubble: a sine whose pitch climbs by up to 70 % as it decays. Wraps around the buffer's end, so
/// a looping clip has no seam.
void AddBubble(Samples& out, double at, double freq, double amp, double decay);

/// White noise through a band-pass whose centre moves linearly from `fromFreq` to `toFreq`, shaped by
/// a half-sine swell over its length.
void AddSweptNoise(Samples& out, Sequence& sequence, double at, double length, double fromFreq, double toFreq,
                   double amp);

/// Band-passed noise that repeats seamlessly over the buffer's length (for loops).
void AddLoopingNoise(Samples& out, Sequence& sequence, double centreFreq, double amp);

/// Linear fades at both ends so a clip starts and ends at silence.
void FadeEdges(Samples& out, double fadeIn, double fadeOut);

/// Scales the buffer so its largest magnitude is `peak`.
void Normalise(Samples& out, double peak);

}  // namespace tools::synth
