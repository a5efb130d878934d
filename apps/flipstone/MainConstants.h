#pragma once
// Flipstone's fixed levels and board sizes; the level commands, their tick rules and the
// caption read these through the program's profile.
#include <cstdint>

inline constexpr int32_t EasyDepth = 4;
inline constexpr int32_t MediumDepth = 8;
inline constexpr int32_t DifficultDepth = 12;

inline constexpr int32_t SmallSquareSize = 40;
inline constexpr int32_t MediumSquareSize = 50;
inline constexpr int32_t LargeSquareSize = 60;

inline constexpr const char* ApplicationTitle = "Flipstone";
