/*
 * Formats both players' piece counts into one line of text, with Black's first.
 */
#include "apps/flipstone/BoardTexts.h"

#include <cstdio>

std::string PiecesCountText(uint32_t blackCount, uint32_t whiteCount) {
    char text[96];
    std::snprintf(text, sizeof text, "Black Pieces:  %u     White Pieces:  %u", blackCount,
                  whiteCount);
    return text;
}
