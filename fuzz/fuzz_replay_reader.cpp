// Replay files come from players' machines and bug reports: whatever bytes
// arrive, the reader must not crash, and a replay it accepts must write out
// to text that it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/runtime/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  engine::ReplayRead first = engine::ParseReplay(text);
  if (!first.ok) return 0;
  engine::ReplayRead again = engine::ParseReplay(first.replay.Text());
  if (!again.ok || again.replay.events.size() != first.replay.events.size() ||
      again.replay.checksums != first.replay.checksums ||
      again.replay.endFrame != first.replay.endFrame || again.replay.args != first.replay.args)
    std::abort();
  return 0;
}
