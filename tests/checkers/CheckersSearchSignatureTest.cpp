#include <gtest/gtest.h>

#include "games/checkers/CheckersBoard.h"
#include "tests/framework/support/SearchSignature.h"

namespace checkers {
namespace {

constexpr uint32_t MB = SignatureMB;
constexpr uint32_t DefaultMemory = SignatureDefaultMemory;

// Midgames reached by fixed random games, the last with a red king; small tables make the
// search live with collisions.
constexpr const char* Mid1 = "bb bbbb  bbbb  bww www www   www";
constexpr const char* Mid2 = "bbbb bb bbbw     ww b  ww  wwwww";
constexpr const char* Mid3 = "b b bb    bb   b w ww  w   ww Bw";

const TSignatureCase Cases[] = {
    {nullptr, plRed, 12, DefaultMemory, {1307341u, 0, -8, 0x68a5f636bc6a3ddaull}},
    {Mid1, plRed, 12, MB, {744318u, 4, 0, 0x298e4768407daf84ull}},
    {Mid1, plWhite, 13, DefaultMemory, {905202u, 5, 37, 0x1fa56f09020fa939ull}},
    {Mid2, plRed, 11, 16 * MB, {714781u, 1, 5018, 0x3a89250f12bf933dull}},
    {Mid2, plWhite, 10, MB, {379270u, 3, 0, 0x6afedabdcb13b6f5ull}},
    {Mid3, plRed, 12, DefaultMemory, {1390607u, 8, 7486, 0x9190474412260120ull}},
    {Mid3, plWhite, 13, 16 * MB, {2348485u, 4, 0, 0xcb6d937aed8b2677ull}},
};

TEST(CheckersSearchSignature, SearchesAsFirstBuilt) {
    TCheckersBoard board;
    ExpectSignatures(board, Cases);
}

} // namespace
} // namespace checkers
