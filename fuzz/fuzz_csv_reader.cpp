// Data tables are files anyone can edit: whatever bytes a table holds,
// reading it must not crash, and every field it yields is fully split and
// unescaped.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/World.h"
#include "game/ai/CSVReader.h"

namespace {

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// table.
std::filesystem::path TableFolder() {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rb_fuzz_csv_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "gameData");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::filesystem::path folder = TableFolder();
  static engine::World world;
  // Set up once, by the first input. MakeCurrent is needed because ReadCSVData finds its Resources
  // through World::Current().
  static bool ready = [] {
    engine::Log::SetQuiet(true);
    world.OwnService(std::make_unique<engine::Resources>(folder.string()));
    world.MakeCurrent();
    return true;
  }();
  (void)ready;

  {
    // The block ends the stream's life, so the bytes are flushed and the file closed before the
    // read below.
    std::ofstream table(folder / "gameData" / "Table.txt", std::ios::binary | std::ios::trunc);
    table.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  // The first byte also picks the start line, 0 to 3: a table beginning with 'a' (97) skips one
  // line.
  const int32_t startLine = size > 0 ? bytes[0] % 4 : 0;
  for (const auto& row : CSVReader::ReadCSVData("gameData/Table", startLine)) {
    // Blank lines are dropped and any other line splits into at least one field, so a row is never
    // empty.
    if (row.empty()) std::abort();
    for (const std::string& field : row)
      if (field.find_first_of("|,") != std::string::npos || field.find("\\n") != std::string::npos)
        std::abort();
  }
  return 0;
}
