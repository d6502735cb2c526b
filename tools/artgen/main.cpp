// artgen --seed N --out DIR: writes the game's generated pictures, sounds
// and asset manifest into DIR.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Generator.h"

namespace {

// Bad arguments exit with 2, while a failed write exits with 1.
int Usage() {
  std::fprintf(stderr, "usage: artgen --seed N --out DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string seedText, out;
  // Takes flags and values in pairs; a repeated flag keeps its last value. A lone last argument is
  // not looked at here, but it makes argc even, which the check after the loop refuses.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--seed")
      seedText = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
    else
      return Usage();
  }
  if (argc % 2 == 0 || seedText.empty() || out.empty()) return Usage();
  char* end = nullptr;
  unsigned long long seed = std::strtoull(seedText.c_str(), &end, 10);
  // strtoull stops at the first character it cannot use, so "12x" leaves end at the x. The empty
  // text was refused above.
  if (*end != '\0') {
    std::fprintf(stderr, "artgen: the seed must be a whole number, got \"%s\"\n", seedText.c_str());
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  artgen::Generated generated = artgen::Generate(seed);
  std::string error;
  if (!artgen::WriteAll(generated, out, error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  // The time covers both generating and writing.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("artgen: %zu textures, %zu sprites, %zu clips, %zu materials in %s (%.2f s)\n",
              generated.manifest["textures"].size(), generated.manifest["sprites"].size(),
              generated.manifest["clips"].size(), generated.manifest["materials"].size(),
              out.c_str(), seconds);
  return 0;
}
