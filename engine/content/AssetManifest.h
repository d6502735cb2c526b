#pragma once
#include <string>
#include <vector>

namespace engine {

class AssetRegistry;

// Reads an asset manifest (see README.md) into a registry. Entries with a
// fault are skipped and described in errors; the rest still load. Returns
// true when the manifest had no fault at all.
class AssetManifest {
 public:
  static bool Load(const std::string& path, AssetRegistry& registry,
                   std::vector<std::string>& errors);
};

}  // namespace engine
