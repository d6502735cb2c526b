/*
 * Writes float samples as a mono 16-bit WAV behind a 44-byte header, and reads such files back by
 * walking their chunks. The reader returns the stored integers, not floats.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace artgen {
namespace {

// WAV is little-endian: 44100 in four bytes is 0x44, 0xAC, 0, 0.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t Get(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples) {
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Counts everything after these first 8 bytes: the other 36 of the header plus the samples.
  Put(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kSampleRate, 4);
  // Bytes per second, followed by bytes per frame and bits per sample; these must change together.
  Put(out, kSampleRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, dataBytes, 4);
  for (float s : samples) {
    // Scaling by 32767 keeps both 1 and -1 in range; 0.5 becomes 16384.
    auto v = int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    Put(out, uint16_t(v), 2);
  }
  return out;
}

std::optional<WavData> DecodeWav(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(&bytes[8], "WAVE", 4) != 0)
    return std::nullopt;
  WavData wav;
  bool haveFormat = false;
  size_t pos = 12;
  while (bytes.size() - pos >= 8) {
    uint32_t size = Get(&bytes[pos + 4], 4);
    const uint8_t* body = &bytes[pos + 8];
    if (size > bytes.size() - pos - 8) return std::nullopt;
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
      if (Get(body, 2) != 1 || Get(body + 2, 2) != 1 || Get(body + 14, 2) != 16)
        return std::nullopt;
      wav.sampleRate = int(Get(body + 4, 4));
      // Samples met before the format are skipped like an unknown chunk.
      haveFormat = true;
    } else if (std::memcmp(&bytes[pos], "data", 4) == 0 && haveFormat) {
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = int16_t(Get(body + 2 * i, 2));
      return wav;
    }
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace artgen
