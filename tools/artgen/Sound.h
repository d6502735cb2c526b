#pragma once
// Synthesised sounds: the attack and kill sounds of every sound family,
// the hit, death, interface and result sounds, and the looping round music.
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Every clip peaks at or below this (about -1.5 dBFS), so none clips and
// two at once rarely do.
constexpr float kPeakLimit = 0.84f;

struct ClipArt {
  std::string name;
  std::vector<float> samples;  // mono, 44.1 kHz
  bool loop = false;
};

std::vector<ClipArt> SoundArt(uint64_t seed);

}  // namespace artgen
