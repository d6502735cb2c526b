#pragma once
// The whole generated content from one seed: atlas pages and tiling
// textures (art/*.png), clips (sound/*.wav), the asset manifest
// (manifest.json) and the look table (looks.json) the skin catalogue is
// authored from. The same seed always gives the same bytes.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace artgen {

struct OutputFile {
  std::string path;  // relative to the output folder
  std::vector<uint8_t> bytes;
};

struct Generated {
  std::vector<OutputFile> files;
  nlohmann::ordered_json manifest;
  nlohmann::ordered_json looks;
};

Generated Generate(uint64_t seed);

// Writes every file under the folder (created when missing); false and a
// message when a file cannot be written.
bool WriteAll(const Generated& generated, const std::filesystem::path& folder, std::string& error);

}  // namespace artgen
