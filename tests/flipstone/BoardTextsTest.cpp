// What Flipstone's board shows in words: the pieces count.
#include <gtest/gtest.h>

#include "apps/flipstone/BoardTexts.h"

TEST(PiecesCountText, KeepsItsBlanks) {
    EXPECT_EQ(PiecesCountText(2, 2), "Black Pieces:  2     White Pieces:  2");
}
