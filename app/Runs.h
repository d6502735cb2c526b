#pragma once
#include "engine/runtime/RunnerOptions.h"

class RunLog;

// A window run's replay, kept in the data folder as it goes; a crash
// renames it so the next run does not write over it.
inline constexpr const char* kLastRunReplay = "last-run.rbr";
inline constexpr const char* kCrashReplay = "crash.rbr";

// The three ways the runner plays: each returns the process exit code.
int RunHeadless(const engine::RunnerOptions& options, RunLog& log);
int RunOffscreen(const engine::RunnerOptions& options, RunLog& log);
int RunWindowed(const engine::RunnerOptions& options, RunLog& log);
