#pragma once
// Flipstone's window values (texts, sizes, setup pieces, menus, the record's header) and the
// constants the program states once: its title and its board sizes.
#include <cstdint>

#include "apps/shell/ProgramProfile.h"

inline constexpr const char* ApplicationTitle = "Flipstone";
// The View menu's board sizes; Medium is the size of a first start.
inline constexpr int32_t SmallSquareSize = 40;
inline constexpr int32_t MediumSquareSize = 50;
inline constexpr int32_t LargeSquareSize = 60;

const TProgramProfile& FlipstoneProfile();
