#pragma once
#include <cstdint>

#include "frame/format.h"

// A draw in 0..size-1 for the int-typed rules.
inline int RandomDraw(int size) { return static_cast<int>(RandomBelow(static_cast<uint32_t>(size))); }
