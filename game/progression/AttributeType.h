#pragma once
#include <cstdint>

// The fighter attributes the player buys levels of.
enum class AttributeType : int32_t { SpeedLevel = 0, StrongLevel = 1, HealthLevel = 2 };
