#pragma once
// Hopstone's window values (texts, sizes, setup pieces, menus, its six extra commands, the
// record's header) and the constants the program states once: its title and its board sizes.
#include <cstdint>

#include "apps/shell/ProgramProfile.h"

inline constexpr const char* ApplicationTitle = "Hopstone";
// The View menu's board sizes; Medium is the size of a first start.
inline constexpr int32_t SmallSquareSize = 45;
inline constexpr int32_t MediumSquareSize = 60;
inline constexpr int32_t LargeSquareSize = 75;

const TProgramProfile& HopstoneProfile();
