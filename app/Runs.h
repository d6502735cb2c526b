#pragma once
#include "engine/runtime/RunnerOptions.h"

// The three ways the runner plays: each returns the process exit code.
int RunHeadless(const engine::RunnerOptions& options);
int RunOffscreen(const engine::RunnerOptions& options);
int RunWindowed(const engine::RunnerOptions& options);
