#pragma once
// The fixed levels and board sizes of the main window; the level commands, their tick
// rules and the caption all read these.
#include <cstdint>

inline constexpr int32_t EasyDepth = 4;
inline constexpr int32_t MediumDepth = 8;
inline constexpr int32_t DifficultDepth = 12;

inline constexpr int32_t SmallSquareSize = 40;
inline constexpr int32_t MediumSquareSize = 50;
inline constexpr int32_t LargeSquareSize = 60;

inline constexpr const char* ApplicationTitle = "Flipstone";
