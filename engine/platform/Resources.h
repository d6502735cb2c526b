#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text resources of the application by path without extension under a root
// folder: "gameData/EnemyActionRate" is <root>/gameData/EnemyActionRate.txt.
// Texts are UTF-8; a byte order mark is dropped.
class Resources {
 public:
  static constexpr const char* kExtension = ".txt";

  explicit Resources(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }

  // The text, or empty and false when the path is refused, the file is
  // missing or it is not UTF-8.
  bool Load(std::string_view path, std::string& text) const;
  // Paths stay inside the root: relative, '/'-separated, no "..", no
  // backslashes, no empty parts.
  static bool IsAcceptedPath(std::string_view path);

 private:
  std::string root_;
};

}  // namespace engine
