#pragma once
// The small things every part of the framework and both games share: players, game states,
// movement paths, constants, the hash-key generator and the header string of game files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

class TStream;

// 0 nobody, 1 the first player, 2 the second player.
using TPlayer = uint8_t;
constexpr TPlayer plNobody = 0;
constexpr TPlayer plFirst = 1;
constexpr TPlayer plSecond = 2;

constexpr TPlayer Opponent(TPlayer player) {
    return static_cast<TPlayer>(player ^ 3);
}

// 0 game on, 1 draw, 2 player 1 won, 3 player 2 won.
using TGameState = uint8_t;
constexpr TGameState gsPlaying = 0;
constexpr TGameState gsDraw = 1;
constexpr TGameState gsFirstWon = 2;
constexpr TGameState gsSecondWon = 3;

constexpr TPlayer WinnerOf(TGameState state) {
    return state == gsFirstWon ? plFirst : state == gsSecondWon ? plSecond : plNobody;
}
constexpr TPlayer LoserOf(TGameState state) {
    return state == gsFirstWon ? plSecond : state == gsSecondWon ? plFirst : plNobody;
}

// The board squares (row * 8 + column) that a move, a selection or an animation passes
// through; a pass is the one-entry path holding -1.
using TMovementPath = std::vector<int32_t>;

constexpr int MaxSearchDepth = 64;
constexpr int ScoreInfinity = 1000000;
constexpr int ScoreWin = ScoreInfinity - MaxSearchDepth; // 999936
constexpr int ComputerMoveFailed = -9999;
constexpr int PositionEntrySize = 14;
constexpr uint32_t HashKeySeed = 2473;
inline const char* const GameFileTag = "[3]";

// Values of the search's abort byte.
constexpr uint8_t AbortNone = 0;
constexpr uint8_t AbortPlayNow = 1;
constexpr uint8_t AbortCancel = 2;

// A game file whose header does not name this program.
class EInvalidGameFile : public Exception {
public:
    // Formats "Invalid %s File" with the program title.
    explicit EInvalidGameFile(const std::string& title);
};

// Fills keys[0 .. count-1] from the fixed seed (the same keys on every run and machine),
// then re-seeds the random generator from the clock.
void InitHashKeys(uint64_t* keys, int count);

// Character width of the game-file header: 8-bit characters or UTF-16 little-endian code
// units.
enum class TCharWidth { cw8Bit, cwUtf16 };

// A signed 32-bit little-endian character count followed by the characters.
void WriteString(const std::u16string& text, TStream& stream, TCharWidth width);

// The reverse. A negative length, or one the stream cannot hold, returns at once with an
// empty string (nothing is allocated for it), so that it matches no header.
std::u16string ReadString(TStream& stream, TCharWidth width);
