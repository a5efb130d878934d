#pragma once
// The texts Flipstone shows on its board beyond the shared window's: the piece counter.
#include <cstdint>
#include <string>

// "Black Pieces:  2     White Pieces:  2".
std::string PiecesCountText(uint32_t blackCount, uint32_t whiteCount);
