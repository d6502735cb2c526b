#pragma once
#include <cstdint>

// The platform the game believes it runs on; a desktop run is a PC
// development run.
enum class Platform : int32_t { PC = 0, Android = 1, IOS = 2 };
