/*
 * Synthesises the clips as lists of float samples. Oscillators and filtered noise, shaped by an
 * envelope, make the single sounds; Add layers them at time offsets, and Finish scales the sum to
 * a chosen peak and names it. One random generator is passed through all the noise makers, so
 * adding, removing or reordering noise changes the noise made after it. Tones draw no random
 * numbers and can be changed without that effect.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Looks.h"
#include "Random.h"
#include "Wav.h"

namespace artgen {
namespace {

using Samples = std::vector<float>;
constexpr double kTau = 2 * std::numbers::pi;

enum class Wave { Sine, Square, Saw, Triangle };

// Part frames are cut off and negative times give 0; half a second is 22050 frames.
size_t Frames(float seconds) {
  return size_t(std::max(0.f, seconds) * float(kSampleRate));
}

// Phase counts cycles, not radians, and only its fraction is used. Square peaks at 0.6 and saw at
// 0.7, while sine and triangle reach 1.
float Oscillate(Wave w, double phase) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return float(std::sin(kTau * p));
    case Wave::Square:
      return p < 0.5 ? 0.6f : -0.6f;
    case Wave::Saw:
      return float(2 * p - 1) * 0.7f;
    case Wave::Triangle:
      // Climbs from -1 to 1 in the first half of the cycle and falls back in the second.
      return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  }
  return 0;
}

// Rises over `attack`, then decays with time constant `decay`, and always
// reaches zero at the end of the note.
float Envelope(float t, float length, float attack, float decay) {
  float rise = attack > 0 ? std::min(1.f, t / attack) : 1.f;
  // Decay begins once the attack is over; one `decay` later the level is down to about 0.37.
  float fall = decay > 0 ? std::exp(-std::max(0.f, t - attack) / decay) : 1.f;
  // The last 8 ms ramp down to zero, which avoids a click when the decay has not died away by
  // then.
  float tail = std::clamp((length - t) / 0.008f, 0.f, 1.f);
  return rise * fall * tail;
}

// A tone whose pitch glides exponentially from f0 to f1.
Samples Tone(Wave w, float f0, float f1, float seconds, float attack, float decay,
             float vibrato = 0) {
  Samples out(Frames(seconds));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(kSampleRate);
    // Equal times give equal pitch ratios: a glide from 300 to 900 passes about 520 halfway. f0
    // must not be zero. Vibrato swings the pitch by that fraction six times a second.
    float f =
        f0 * std::pow(f1 / f0, t / seconds) * (1.f + vibrato * std::sin(float(kTau) * 6.f * t));
    // The phase is summed frame by frame because the frequency keeps changing; f * t would give
    // the wrong pitch during a glide.
    phase += f / double(kSampleRate);
    out[i] = Oscillate(w, phase) * Envelope(t, seconds, attack, decay);
  }
  return out;
}

// Share of the gap to the input that a one-pole low-pass closes in each frame. It stays between 0
// and 1 for cutoffs from zero up, so the filter states cannot run away.
float Coefficient(float cutoff) {
  return 1.f - std::exp(-float(kTau) * cutoff / float(kSampleRate));
}

// Noise through a band between low and high (both gliding to their end values).
Samples Noise(Random& rnd, float seconds, float attack, float decay, float low0, float high0,
              float low1, float high1) {
  Samples out(Frames(seconds));
  float lowState = 0, highState = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / float(kSampleRate);
    float k = t / seconds;
    // One draw for each frame, so a change of length also shifts the random numbers of later
    // sounds.
    float x = rnd.Range(-1, 1);
    highState +=
        Coefficient(low0 + (low1 - low0) * k) * (x - highState);  // what lies below the band
    float band = x - highState;
    // The second low-pass works on what the first left over and removes what lies above the band.
    lowState += Coefficient(high0 + (high1 - high0) * k) * (band - lowState);
    out[i] = lowState * 2.5f * Envelope(t, seconds, attack, decay);
  }
  return out;
}

// Grows the target as needed, so layers can be added in any order; a gap before a late layer stays
// silent.
void Add(Samples& into, const Samples& sound, float at, float gain) {
  size_t start = Frames(at);
  if (into.size() < start + sound.size()) into.resize(start + sound.size());
  for (size_t i = 0; i < sound.size(); ++i) into[start + i] += sound[i] * gain;
}

float Peak(const Samples& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// Scales up as well as down, so the loudest sample lands on the peak: a sum reaching 1.6 is halved
// for 0.8. Gains used earlier therefore only set the balance between layers. Silence is left as it
// is, which avoids dividing by zero.
ClipArt Finish(std::string name, Samples s, float peak, bool loop = false) {
  float current = Peak(s);
  if (current > 0)
    for (float& v : s) v *= std::min(peak, kPeakLimit) / current;
  return {std::move(name), std::move(s), loop};
}

// Note 69 is 440 Hz and twelve notes double the frequency, so 57 gives 220 Hz.
float Midi(int note) {
  return 440.f * std::pow(2.f, float(note - 69) / 12.f);
}

// ---- effects ------------------------------------------------------------------

Samples Swish(Random& rnd, float seconds, float from, float to) {
  // The lower edge stays at half the upper one, so the band is an octave wide all through the
  // glide. The long attack puts the loudest point near the middle.
  return Noise(rnd, seconds, seconds * 0.45f, seconds * 0.25f, from * 0.5f, from, to * 0.5f, to);
}

Samples AttackSound(Random& rnd, int family) {
  Samples s;
  switch (family) {
    case 0:
      Add(s, Swish(rnd, 0.24f, 1200, 5200), 0, 1);
      break;
    case 1:
      Add(s, Swish(rnd, 0.34f, 500, 2200), 0, 1);
      Add(s, Tone(Wave::Sine, 140, 60, 0.3f, 0.09f, 0.08f), 0.05f, 0.8f);
      break;
    case 2:
      Add(s, Swish(rnd, 0.22f, 1500, 6000), 0, 0.8f);
      // The frequencies are not whole multiples of each other (about 1 : 1.55 : 2.19), which rings
      // like metal rather than like one note.
      for (float f : {1210.f, 1877.f, 2653.f})
        Add(s, Tone(Wave::Sine, f, f * 0.99f, 0.4f, 0.003f, 0.12f), 0.16f, 0.3f);
      break;
    case 3:
      Add(s, Tone(Wave::Sine, 300, 900, 0.32f, 0.01f, 0.2f, 0.08f), 0, 1);
      break;
    case 4:
      // Bleeps of 30 ms start every 35 ms, so short gaps separate them; the starting pitch cycles
      // through 2200, 2500 and 2800.
      for (int i = 0; i < 7; ++i)
        Add(s, Tone(Wave::Square, 2200.f + float(i % 3) * 300.f, 1800, 0.03f, 0.002f, 0.01f),
            float(i) * 0.035f, 0.6f);
      Add(s, Swish(rnd, 0.2f, 2000, 6000), 0, 0.5f);
      break;
    default:
      Add(s, Tone(Wave::Saw, 110, 70, 0.42f, 0.04f, 0.2f, 0.05f), 0, 0.8f);
      Add(s, Swish(rnd, 0.36f, 400, 1800), 0, 0.8f);
      break;
  }
  return s;
}

Samples KillSound(Random& rnd, int family) {
  Samples s;
  Add(s, Noise(rnd, 0.12f, 0.002f, 0.03f, 200, 3000, 100, 1500), 0, 0.8f);  // the hit itself
  switch (family) {
    case 0:
      // Notes 76, 80 and 84 start at 0.05, 0.12 and 0.19 s and overlap, as each lasts 0.2 s.
      for (int i = 0; i < 3; ++i)
        Add(s, Tone(Wave::Triangle, Midi(76 + i * 4), Midi(76 + i * 4), 0.2f, 0.005f, 0.08f),
            0.05f + 0.07f * float(i), 0.6f);
      break;
    case 1:
      Add(s, Tone(Wave::Sine, 120, 40, 0.5f, 0.003f, 0.15f), 0, 1);
      break;
    case 2:
      for (float f : {880.f, 1391.f, 2049.f, 2970.f})
        Add(s, Tone(Wave::Sine, f, f, 0.6f, 0.002f, 0.18f), 0, 0.3f);
      break;
    case 3:
      Add(s, Tone(Wave::Sine, 700, 180, 0.5f, 0.01f, 0.3f), 0.04f, 0.8f);
      break;
    case 4:
      Add(s, Noise(rnd, 0.3f, 0.01f, 0.1f, 100, 2500, 60, 400), 0, 1);
      Add(s, Tone(Wave::Square, 1800, 2600, 0.08f, 0.003f, 0.03f), 0.22f, 0.4f);
      break;
    default:
      Add(s, Tone(Wave::Saw, 220, 55, 0.7f, 0.01f, 0.3f, 0.04f), 0, 0.7f);
      Add(s, Noise(rnd, 0.6f, 0.005f, 0.25f, 300, 8000, 200, 3000), 0, 0.6f);
      break;
  }
  return s;
}

// Notes overlap when length exceeds step: with 0.18 and 0.4 the first still sounds as the third
// starts at 0.36 s.
Samples Arpeggio(Wave w, const std::vector<int>& notes, float step, float length, float decay) {
  Samples s;
  for (size_t i = 0; i < notes.size(); ++i)
    Add(s, Tone(w, Midi(notes[i]), Midi(notes[i]), length, 0.005f, decay), step * float(i), 0.5f);
  return s;
}

// ---- the round music -------------------------------------------------------------

constexpr float kBeat = 0.5f;  // 120 beats a minute
// Keep this a multiple of four, the length of the chord list in Music, or the loop would restart
// in the middle of the progression.
constexpr int kBars = 8;

Samples Music(Random& rnd) {
  const float loopLength = float(kBars) * 4 * kBeat;
  // The size is fixed here at 16 seconds. Unlike Add, place never grows it, so the loop length
  // stays exact.
  Samples mix(Frames(loopLength));
  auto place = [&](const Samples& sound, float at, float gain) {
    // Every note is cut at the loop end, so the loop restarts cleanly.
    for (size_t i = 0; i < sound.size() && Frames(at) + i < mix.size(); ++i)
      mix[Frames(at) + i] += sound[i] * gain;
  };
  const int roots[4] = {57, 53, 48, 55};  // A minor, F, C, G
  const int thirds[4] = {3, 4, 4, 4};
  // The drums are rendered once and reused, so every hit of a kind is identical.
  Samples kick = Tone(Wave::Sine, 150, 45, 0.28f, 0.002f, 0.09f);
  Samples snare = Noise(rnd, 0.18f, 0.001f, 0.05f, 900, 7000, 900, 6000);
  Samples hat = Noise(rnd, 0.05f, 0.001f, 0.012f, 6000, 14000, 6000, 14000);
  for (int bar = 0; bar < kBars; ++bar) {
    float barStart = float(bar) * 4 * kBeat;
    int root = roots[bar % 4];
    int third = root + thirds[bar % 4];
    for (int beat = 0; beat < 4; ++beat) {
      float t = barStart + float(beat) * kBeat;
      // Kick on the first and third beats, snare on the second and fourth, with the hat halfway
      // between beats.
      if (beat % 2 == 0)
        place(kick, t, 0.9f);
      else
        place(snare, t, 0.5f);
      place(hat, t + kBeat / 2, 0.25f);
      for (int half = 0; half < 2; ++half) {  // eighth-note bass, octave on the off beat
        int note = root - 12 + (half ? 12 : 0);
        // Each note ends 10 ms before its slot does, which keeps neighbouring notes apart.
        place(Tone(Wave::Saw, Midi(note), Midi(note), kBeat / 2 - 0.01f, 0.005f, 0.12f),
              t + float(half) * kBeat / 2, 0.35f);
      }
    }
    for (int note : {root, third, root + 7})  // soft chord pad
      place(Tone(Wave::Triangle, Midi(note), Midi(note), 4 * kBeat - 0.02f, 0.15f, 1.6f), barStart,
            0.12f);
    const int pattern[8] = {0, 7, 12, 7, 3, 7, 12, 15};
    for (int i = 0; i < 16; ++i) {  // sixteenth-note arpeggio, brighter in the second half
      // The pattern is written for a minor chord, where 3 and 15 are the third and its octave.
      // They are swapped for the third of this bar: with a major third of 4, 15 becomes 16.
      int offset = pattern[i % 8] == 3 || pattern[i % 8] == 15
                       ? pattern[i % 8] - 3 + thirds[bar % 4]
                       : pattern[i % 8];
      int note = root + 12 + offset;
      float gain = bar >= kBars / 2 ? 0.16f : 0.1f;
      place(Tone(Wave::Square, Midi(note), Midi(note), kBeat / 4 - 0.01f, 0.003f, 0.05f),
            barStart + float(i) * kBeat / 4, gain);
    }
  }
  // Both ends fade over a few milliseconds, so the seam meets at silence.
  const size_t edge = Frames(0.01f);
  // The gain is 0 at i = 0, so the first and last samples are exactly zero.
  for (size_t i = 0; i < edge; ++i) {
    float gain = float(i) / float(edge);
    mix[i] *= gain;
    mix[mix.size() - 1 - i] *= gain;
  }
  return mix;
}

}  // namespace

std::vector<ClipArt> SoundArt(uint64_t seed) {
  Random rnd = Random::For(seed, "sound");
  std::vector<ClipArt> clips;
  clips.push_back(Finish("Attack", Swish(rnd, 0.26f, 900, 4200), 0.75f));
  // The same recipe as the family 0 clip made in the loop below, but with different noise, because
  // the generator has moved on by then.
  clips.push_back(Finish("Kill", KillSound(rnd, 0), 0.8f));
  for (int family = 0; family < kSoundFamilies; ++family) {
    clips.push_back(Finish("Attack" + SoundClass(family), AttackSound(rnd, family), 0.75f));
    clips.push_back(Finish("Kill" + SoundClass(family), KillSound(rnd, family), 0.8f));
  }
  Samples hit;
  Add(hit, Noise(rnd, 0.14f, 0.001f, 0.035f, 150, 4000, 100, 1200), 0, 1);
  Add(hit, Tone(Wave::Sine, 180, 70, 0.2f, 0.002f, 0.06f), 0, 0.9f);
  clips.push_back(Finish("BeAttacked", hit, 0.8f));
  clips.push_back(
      Finish("BeKilled", Arpeggio(Wave::Triangle, {67, 63, 60, 55}, 0.18f, 0.4f, 0.2f), 0.8f));
  Samples dead;
  Add(dead, Noise(rnd, 0.25f, 0.002f, 0.07f, 100, 3000, 60, 600), 0, 1);
  Add(dead, Tone(Wave::Sine, 400, 90, 0.45f, 0.005f, 0.15f), 0.02f, 0.7f);
  clips.push_back(Finish("Dead", dead, 0.8f));
  Samples click = Tone(Wave::Sine, 1900, 1500, 0.06f, 0.001f, 0.012f);
  Add(click, Noise(rnd, 0.02f, 0.0005f, 0.004f, 2000, 9000, 2000, 9000), 0, 0.3f);
  clips.push_back(Finish("Button_Click", click, 0.5f));
  clips.push_back(Finish("KillHintCaseShow",
                         Arpeggio(Wave::Square, {72, 76, 79, 84}, 0.07f, 0.35f, 0.12f), 0.7f));
  Samples win = Arpeggio(Wave::Square, {60, 64, 67, 72}, 0.14f, 0.3f, 0.12f);
  // The chord enters at 0.56 s, where a fifth note of the arpeggio would fall (4 * 0.14).
  for (int note : {72, 76, 79})
    Add(win, Tone(Wave::Triangle, Midi(note), Midi(note), 1.2f, 0.02f, 0.5f, 0.004f), 0.56f, 0.4f);
  clips.push_back(Finish("Win", win, 0.8f));
  Samples lose;
  // Four notes step down by semitones from 55 to 52. The last is held longer, wavers and sags to
  // 0.94 of its pitch, about one more semitone.
  for (int i = 0; i < 4; ++i) {
    int note = 55 - i;
    Add(lose,
        Tone(Wave::Saw, Midi(note), Midi(note) * (i == 3 ? 0.94f : 1.f), i == 3 ? 0.9f : 0.3f,
             0.02f, i == 3 ? 0.5f : 0.2f, i == 3 ? 0.01f : 0),
        0.32f * float(i), 0.5f);
  }
  clips.push_back(Finish("Lose", lose, 0.8f));
  // The only clip marked as a loop.
  clips.push_back(Finish("Gaming", Music(rnd), 0.7f, true));
  return clips;
}

}  // namespace artgen
