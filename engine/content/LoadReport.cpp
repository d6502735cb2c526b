/*
 * Collects the faults of a load and turns them into text for callers, tests of their content and
 * the log.
 */
#include "engine/content/LoadReport.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Joins the parts that are not empty: file "a.json", field "settings" and message "bad" give
// "a.json: settings: bad".
std::string LoadError::Text() const {
  std::string text;
  for (const std::string* part : {&file, &object, &field, &message}) {
    if (part->empty()) continue;
    if (!text.empty()) text += ": ";
    text += *part;
  }
  return text;
}

void LoadReport::Add(LoadError error) {
  errors_.push_back(std::move(error));
}

std::string LoadReport::Text() const {
  std::string text;
  for (const LoadError& e : errors_) {
    if (!text.empty()) text += '\n';
    text += e.Text();
  }
  return text;
}

// The fragments must all be in the same error; with no fragments, one error of any kind is enough.
bool LoadReport::Contains(const std::vector<std::string>& fragments) const {
  return std::any_of(errors_.begin(), errors_.end(), [&](const LoadError& e) {
    std::string text = e.Text();
    return std::all_of(fragments.begin(), fragments.end(),
                       [&](const std::string& f) { return text.find(f) != std::string::npos; });
  });
}

// With 25 errors this logs 20 and then "5 more errors".
void LoadReport::LogErrors(std::string_view context) const {
  constexpr size_t kMaxLines = 20;
  size_t shown = std::min(errors_.size(), kMaxLines);
  for (size_t i = 0; i < shown; ++i) Log::Error(std::string(context) + ": " + errors_[i].Text());
  if (errors_.size() > shown)
    Log::Error(std::string(context) + ": " + std::to_string(errors_.size() - shown) +
               " more errors");
}

}  // namespace engine
