#pragma once
// Marks a coroutine that serves as a task body. Clang 14 cannot emit the
// function sanitizer's prologue data for the split parts of a coroutine
// ("cannot represent a difference across sections" in fuzz builds), so task
// bodies opt out of that one check.
#if defined(__clang__)
#define RB_TASK_BODY __attribute__((no_sanitize("function")))
#else
#define RB_TASK_BODY
#endif
