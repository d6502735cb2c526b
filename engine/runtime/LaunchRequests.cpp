/*
 * Holds what the game tells the runner: flags taken on, report lines waiting for collection, and
 * why a run ended.
 */
#include "engine/runtime/LaunchRequests.h"

#include <algorithm>

namespace engine {

void LaunchRequests::Honour(std::string_view flag) {
  if (!IsHonoured(flag)) honoured_.emplace_back(flag);
}

bool LaunchRequests::IsHonoured(std::string_view flag) const {
  return std::find(honoured_.begin(), honoured_.end(), flag) != honoured_.end();
}

void LaunchRequests::Report(std::string jsonLine) {
  if (!report) return;
  lines_.push_back(std::move(jsonLine));
  ++reported_;
}

std::vector<std::string> LaunchRequests::TakeReportLines() {
  std::vector<std::string> out;
  // The swap empties lines_, so no line is handed out twice, while reported_ keeps the full count.
  out.swap(lines_);
  return out;
}

void LaunchRequests::Fail(std::string reason) {
  // The first reason stays; an empty one is replaced so that failure() shows the failure.
  if (failure_.empty()) failure_ = reason.empty() ? "the run failed" : std::move(reason);
  finished_ = true;
}

void LaunchRequests::Refuse(std::string reason) {
  if (refusal_.empty()) refusal_ = std::move(reason);
  finished_ = true;
}

}  // namespace engine
