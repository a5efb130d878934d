/*
 * Searches a table of fixed Othello positions and compares the results with recorded figures, so a
 * change in how the search behaves shows up as a mismatch. One board and the whole table go to
 * ExpectSignatures in a single call.
 */
#include <gtest/gtest.h>

#include "games/othello/OthelloBoard.h"
#include "tests/framework/support/SearchSignature.h"

namespace othello {
namespace {

constexpr uint32_t MB = SignatureMB;
constexpr uint32_t DefaultMemory = SignatureDefaultMemory;

// Midgames reached by random play; small tables make the search live with collisions.
constexpr const char* Mid16 = "          B B    BBB W  WWWWWW   B WWW     W B     W       W    ";
// The number in the name counts the discs beyond the opening four: this text holds 30 discs, 4 +
// 26.
constexpr const char* Mid26 = "        BW    W BWWWWWWW WBBBWW WWBBBWW WWWWB      W            ";
constexpr const char* Mid36 = "  BBBBBB   BBBW   BBBWWW  BBBB B BWWBB  WWWWWB  WWWWW   WB   W  ";

// The figures in the inner braces belong to the whole row, its text, side, number and memory size
// together.
const TSignatureCase Cases[] = {
    {nullptr, plSecond, 6, DefaultMemory, {1581u, 0, -2, 0xde2c43fdcb4dd45dull}},
    {Mid16, plSecond, 6, MB, {40246u, 0, -19, 0xf0a39d58442b2eaaull}},
    {Mid16, plSecond, 8, DefaultMemory, {644498u, 4, -20, 0x28b7ac1daaafca74ull}},
    {Mid26, plSecond, 7, 16 * MB, {273890u, 0, 33, 0x9128fe4495adf23cull}},
    {Mid26, plFirst, 8, MB, {241586u, 0, 0, 0x3d94e6951ef671f0ull}},
    {Mid36, plSecond, 8, DefaultMemory, {346428u, 0, 8, 0xfc8300494c0439d6ull}},
    {Mid36, plFirst, 9, 16 * MB, {1826564u, 10, -5, 0x9f75530c9abd5812ull}},
};

TEST(OthelloSearchSignature, SearchesAsFirstBuilt) {
    TOthelloBoard board;
    ExpectSignatures(board, Cases);
}

} // namespace
} // namespace othello
