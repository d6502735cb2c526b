/*
 * Folds each object not yet destroyed, in list order, into one running 64-bit hash, so the order
 * of the fields fed in is part of the result.
 */
#include "engine/runtime/SceneChecksum.h"

#include <string_view>

#include "engine/core/BitCast.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// FNV-1a, 64 bits.
class Digest {
 public:
  void Add(std::string_view bytes) {
    for (char c : bytes) Byte(uint8_t(c));
  }
  void Add(uint32_t v) {
    // Low byte first by shifting, whatever the machine's byte order: 1 goes in as 1, 0, 0, 0.
    for (int i = 0; i < 4; ++i) Byte(uint8_t(v >> (8 * i)));
  }
  // Hashes the exact bits, without tolerance: 0.0 and -0.0 compare equal yet digest differently.
  void Add(float v) { Add(BitCast<uint32_t>(v)); }
  uint64_t value() const { return h_; }

 private:
  void Byte(uint8_t b) {
    h_ ^= b;
    h_ *= 1099511628211ull;
  }
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint64_t SceneChecksum(const Scene& scene) {
  Digest d;
  for (const auto& o : scene.objects()) {
    if (o->destroyed()) continue;
    d.Add(o->name());
    d.Add(uint32_t(o->activeSelf()));
    Vec3 p = o->transform()->position();
    Vec3 e = o->transform()->eulerAngles();
    for (float v : {p.x, p.y, p.z, e.z}) d.Add(v);
  }
  return d.value();
}

}  // namespace engine
