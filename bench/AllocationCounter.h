#pragma once
#include <cstddef>

// Heap allocations made through operator new by the whole benchmark
// program since it started, for figures such as allocations per frame.
size_t AllocationCount();
