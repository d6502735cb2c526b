#pragma once
// 16-bit mono PCM WAV files at 44.1 kHz, and a reader for them.
#include <cstdint>
#include <optional>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

// Samples in [-1, 1]; anything outside is clamped.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);

struct WavData {
  int sampleRate = 0;
  std::vector<int16_t> samples;
};
// Reads only 16-bit mono PCM; anything else gives nothing.
std::optional<WavData> DecodeWav(const std::vector<uint8_t>& bytes);

}  // namespace artgen
