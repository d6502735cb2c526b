#include "engine/core/Guid.h"

#include <cstdio>

namespace engine {

namespace {
int32_t ReadInt32(const std::array<uint8_t, 16>& b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}
uint16_t ReadUInt16(const std::array<uint8_t, 16>& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

// Fills 16 bytes from a 64-bit generator and marks them as a version-4 id.
Guid MakeGuid(std::mt19937_64& rng) {
  Guid g;
  uint64_t lo = rng(), hi = rng();
  for (int i = 0; i < 8; ++i) {
    g.bytes[size_t(i)] = uint8_t(lo >> (i * 8));
    g.bytes[size_t(i + 8)] = uint8_t(hi >> (i * 8));
  }
  g.bytes[7] = uint8_t((g.bytes[7] & 0x0F) | 0x40);
  g.bytes[8] = uint8_t((g.bytes[8] & 0x3F) | 0x80);
  return g;
}
}  // namespace

// Bytes are in the runtime's memory order: a 32-bit and two 16-bit fields in
// little-endian, then eight single bytes.
int32_t Guid::GetHashCode() const {
  int32_t a = ReadInt32(bytes, 0);
  int16_t b = int16_t(ReadUInt16(bytes, 4));
  uint16_t c = ReadUInt16(bytes, 6);
  uint32_t mixedBc = (uint32_t(uint16_t(b)) << 16) | c;
  uint32_t mixedFk = (uint32_t(bytes[10]) << 24) | bytes[15];
  return int32_t(uint32_t(a) ^ mixedBc ^ mixedFk);
}

std::string Guid::ToString() const {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                uint32_t(ReadInt32(bytes, 0)), ReadUInt16(bytes, 4), ReadUInt16(bytes, 6), bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return buffer;
}

RandomGuidSource::RandomGuidSource() {
  std::random_device device;
  rng_.seed((uint64_t(device()) << 32) ^ device());
}

Guid RandomGuidSource::NewGuid() {
  return MakeGuid(rng_);
}

Guid SeededGuidSource::NewGuid() {
  return MakeGuid(rng_);
}

}  // namespace engine
