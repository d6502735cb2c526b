#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One fault found while loading content. Empty parts are left out of Text().
struct LoadError {
  std::string file;
  std::string object;  // path of names from the root: "Canvas/MenuPanel/Start"
  std::string field;   // "Button.onClick[0].target"
  std::string message;
  // "file: object: field: message"
  std::string Text() const;
};

// Everything that went wrong in one load.
class LoadReport {
 public:
  void Add(LoadError error);
  bool ok() const { return errors_.empty(); }
  const std::vector<LoadError>& errors() const { return errors_; }
  // Every error, one line each.
  std::string Text() const;
  // True when some error's text contains every fragment.
  bool Contains(const std::vector<std::string>& fragments) const;
  // Writes the errors as log lines (the first few; then how many more).
  void LogErrors(std::string_view context) const;

 private:
  std::vector<LoadError> errors_;
};

}  // namespace engine
