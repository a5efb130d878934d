/*
 * Holds an Othello position as two 64-bit disc sets and a side to move, and plays, scores, hashes,
 * stores and prints it. Changed and TurnChanged mark the generated moves stale, and GetMoves
 * builds the list again on request, so play by index, position or pass is checked against the
 * current position. Edits of several squares run between BeginUpdate and EndUpdate. The hash keys
 * and the position table are shared by all boards and set up by the first call of Unit, which the
 * board constructor makes.
 */
#include "games/othello/OthelloBoard.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "framework/AlphaBeta.h"
#include "framework/PositionTable.h"
#include "platform/core/Finally.h"
#include "platform/core/Stream.h"

namespace othello {

namespace othello_detail {
uint64_t HashKeyTable[HashKeyCount];
// FlipKeys[row][bits] is the XOR of both colours' keys for each square of bits in that row. A
// flipped disc drops one colour's key and gains the other's, so one lookup updates the key for a
// whole row of flips.
uint64_t FlipKeys[8][256];
} // namespace othello_detail

namespace {

using othello_detail::FlipKeys;
using othello_detail::HashKeyCount;
using othello_detail::HashKeyTable;
// One byte for the player to move, 8 + 8 for the disc sets and 1 + 1 for the disc counts.
constexpr int ImageSize = 19;
constexpr uint64_t EdgeRows = 0xFF000000000000FFull;
constexpr uint64_t EdgeColumns = 0x8181818181818181ull;

// The unit's initialisation: the keys first (which re-seeds the random generator from the
// clock), then the game's one position table. Lives until the program ends.
struct TOthelloUnit {
    std::unique_ptr<TPositionTable> positionTable;

    TOthelloUnit() {
        InitHashKeys(HashKeyTable, HashKeyCount);
        for (int row = 0; row < 8; ++row)
            for (int bits = 1; bits < 256; ++bits) {
                // Each entry adds its lowest square to the entry without that square, which is
                // smaller and so already filled. For bits 6, q is column 1 of the row and the rest
                // comes from entry 4. Entry 0 keeps the zero of static storage.
                int q = row * 8 + std::countr_zero(static_cast<unsigned>(bits));
                FlipKeys[row][bits] = FlipKeys[row][bits & (bits - 1)] ^ HashKeyTable[2 * q] ^
                                      HashKeyTable[2 * q + 1];
            }
        positionTable = std::make_unique<TPositionTable>();
    }
};

// The static local is built on the first call, so the keys are ready however early another unit's
// initialisation asks for them.
TOthelloUnit& Unit() {
    static TOthelloUnit unit;
    return unit;
}

// One inner, one edge and one corner disc give 3 + 3 * 2 + 12 = 21, which is 1 + 4 + 16.
int Weight(uint64_t bits) {
    // 1, times 4 on rows 1 and 8, times 4 again on columns A and H: 1 + 3 on any edge
    // position, + 12 more on a corner.
    return std::popcount(bits) + 3 * std::popcount(bits & (EdgeRows | EdgeColumns)) +
           12 * std::popcount(bits & EdgeRows & EdgeColumns);
}

} // namespace

const uint64_t* HashKeys() {
    Unit();
    return HashKeyTable;
}

TPositionTable& OthelloPositionTable() {
    return *Unit().positionTable;
}

TOthelloBoard::TOthelloBoard() {
    Unit();
}

bool TOthelloBoard::IsConsistent() const {
    return (pieces_.BlackPieces & pieces_.WhitePieces) == 0;
}

// The moves are marked stale before the base class is told, so code it runs that asks for them
// gets those of the new position.
void TOthelloBoard::Changed() {
    movesValid_ = false;
    TGameBoard::Changed();
}

void TOthelloBoard::TurnChanged() {
    movesValid_ = false;
    TGameBoard::TurnChanged();
}

uint8_t TOthelloBoard::GetPiece(int pos) const {
    uint64_t bit = PositionBit(pos);
    if (pieces_.BlackPieces & bit)
        return pvBlack;
    if (pieces_.WhitePieces & bit)
        return pvWhite;
    return pvEmpty;
}

// Clearing both colours before setting one keeps the sets disjoint. A value other than black or
// white empties the square, and setting the value already there reports no change.
void TOthelloBoard::SetPiece(int pos, uint8_t value) {
    uint8_t old = GetPiece(pos);
    if (value == old)
        return;
    uint64_t bit = PositionBit(pos);
    pieces_.BlackPieces &= ~bit;
    pieces_.WhitePieces &= ~bit;
    if (value == pvBlack)
        pieces_.BlackPieces |= bit;
    else if (value == pvWhite)
        pieces_.WhitePieces |= bit;
    assert(IsConsistent());
    Changed();
}

const TMoveList& TOthelloBoard::GetMoves() {
    GenerateMoves();
    if (!listValid_) {
        listValid_ = true;
        moves_.Clear();
        moves_.AddPositions(targets_);
        // A pass is listed only when there is no square to place on and the count is still 1; with
        // a count of 0 the game is over and the list stays empty.
        if (targets_ == 0 && moveCount_ == 1)
            moves_.AddNullMove();
    }
    return moves_;
}

TGameState TOthelloBoard::GetGameState() {
    // A position whose one move is a pass is still being played. Discs are compared only once
    // neither a placement nor a pass is left.
    if (GetMoveCount() != 0)
        return gsPlaying;
    if (WhiteCount() < BlackCount())
        return gsSecondWon;
    if (WhiteCount() > BlackCount())
        return gsFirstWon;
    return gsDraw;
}

std::string TOthelloBoard::GetAsText() {
    std::string text(64, ' ');
    for (int pos = 0; pos < 64; ++pos) {
        uint8_t piece = GetPiece(pos);
        if (piece != pvEmpty)
            text[static_cast<size_t>(pos)] = piece == pvBlack ? 'B' : 'W';
    }
    return text;
}

// Text shorter than 64 characters leaves the remaining squares empty, and characters past the 64th
// are ignored. The player to move is not touched.
void TOthelloBoard::SetAsText(const std::string& value) {
    BeginUpdate();
    WithFinally(
        [&] {
            for (int pos = 0; pos < 64; ++pos) {
                char ch =
                    static_cast<size_t>(pos) < value.size() ? value[static_cast<size_t>(pos)] : ' ';
                SetPiece(pos, ch == 'B' ? pvBlack : ch == 'W' ? pvWhite : pvEmpty);
            }
        },
        [this] { EndUpdate(); });
}

// The score is from the view of the side to move: a black corner against a white inner disc is 16
// - 1 = 15 for Black to move and -15 for White.
int TOthelloBoard::Evaluate() {
    int score = Weight(pieces_.BlackPieces) - Weight(pieces_.WhitePieces);
    return turn_ == plFirst ? -score : score;
}

int64_t TOthelloBoard::CalcHashKey() const {
    uint64_t key = 0;
    for (int p = 0; p < 64; ++p) {
        uint64_t bit = PositionBit(p);
        if (pieces_.BlackPieces & bit)
            key ^= HashKeyTable[2 * p + 1];
        else if (pieces_.WhitePieces & bit)
            key ^= HashKeyTable[2 * p];
    }
    if (turn_ == plSecond)
        key ^= SideKey;
    return static_cast<int64_t>(key);
}

// Works out the key of the position two moves ahead that is likely to be looked up first, and
// prefetches its table entry. It works on a local copy of the discs.
void TOthelloBoard::PrefetchFirstGrandchild(const TPositionTable& table, int index) {
    int pos;
    uint64_t flipped, key, unkeyedFlips;
    TPieces pieces = pieces_;
    if (Placement(index, pos, flipped, key, unkeyedFlips, true))
        pieces = othello_detail::PiecesAfter(pieces, turn_, pos, flipped);
    // The child's moves as a copy of it counts them: its placements, else a pass when only
    // the other side can place.
    const TPlayer mover = Opponent(turn_);
    const uint64_t own = mover == plFirst ? pieces.WhitePieces : pieces.BlackPieces;
    const uint64_t opponent = mover == plFirst ? pieces.BlackPieces : pieces.WhitePieces;
    uint64_t targets = LegalMoveTargets(own, opponent);
    uint64_t grandchildKey = key ^ SideKey;
    if (targets != 0) {
        const int tableMove = table.StoredMove(static_cast<int64_t>(key));
        // The stored move is an index into the targets, lowest square first, so that many low bits
        // are dropped: with squares 19, 26, 37 and 44 and index 2, square 37 remains. An index out
        // of range is ignored and the first target is used.
        if (tableMove > 0 && tableMove < std::popcount(targets))
            for (int i = 0; i < tableMove; ++i)
                targets &= targets - 1;
        const int placed = std::countr_zero(targets);
        // The placed disc's key has the index CalcHashKey uses, 2 * placed for White and one more
        // for Black. After a pass only SideKey changes.
        grandchildKey ^= HashKeyTable[2 * placed + mover - 1] ^
                         othello_detail::FlipKeyOf(FlippedBy(placed, own, opponent));
    } else if (!HasLegalMove(opponent, own)) {
        return;
    }
    table.Prefetch(static_cast<int64_t>(grandchildKey));
}

void TOthelloBoard::BeginSearch() {
    // The key is computed from the whole board, so the search starts with no flips left to account
    // for.
    hashKey_ = CalcHashKey();
    unkeyedFlips_ = 0;
    TGameBoard::BeginSearch();
}

int TOthelloBoard::Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) {
    return SearchTree(*this, depth, maxMemory, abortFlag, searchNodes_);
}

void TOthelloBoard::SaveToStream(TStream& stream) {
    TGameBoard::SaveToStream(stream);
    stream.WriteU64(pieces_.BlackPieces);
    stream.WriteU64(pieces_.WhitePieces);
    stream.WriteU8(BlackCount());
    stream.WriteU8(WhiteCount());
}

void TOthelloBoard::LoadFromStream(TStream& stream) {
    // The whole image is read and checked before anything changes, so that a refused
    // image leaves the position as it was.
    std::vector<uint8_t> bytes(ImageSize);
    stream.ReadBuffer(bytes.data(), ImageSize);
    TMemoryStream image;
    image.Assign(std::move(bytes));
    uint8_t turn = image.ReadU8();
    uint64_t black = image.ReadU64();
    uint64_t white = image.ReadU64();
    uint8_t blackCount = image.ReadU8();
    uint8_t whiteCount = image.ReadU8();
    // These checks keep the rules the rest of the class relies on: a known player value, no square
    // in both sets, and counts that agree with the sets.
    if (turn > plSecond)
        throw EReadError("Invalid Othello position: player to move " + std::to_string(turn));
    if ((black & white) != 0)
        throw EReadError("Invalid Othello position: a square holds both colours");
    if (blackCount != std::popcount(black) || whiteCount != std::popcount(white))
        throw EReadError("Invalid Othello position: disc counts do not match the board");

    BeginUpdate();
    WithFinally(
        [&] {
            // The checks have read the image to its end, so it is rewound for the base class to
            // read its own part from the start.
            image.SetPosition(0);
            TGameBoard::LoadFromStream(image);
            pieces_ = TPieces{black, white};
            // Assigning pieces_ directly bypasses SetPiece, so the change has to be reported here
            // or the old moves would stay in use.
            Changed();
        },
        [this] { EndUpdate(); });
}

void TOthelloBoard::Describe(std::string& boardText, std::string& movesText) {
    boardText.clear();
    movesText.clear();
    boardText = "  A B C D E F G H\r\n";
    for (int row = 0; row < 8; ++row) {
        if (row > 0)
            boardText += "\r\n";
        boardText += static_cast<char>('1' + row);
        for (int col = 0; col < 8; ++col) {
            uint8_t piece = GetPiece(row * 8 + col);
            boardText += ' ';
            boardText += piece == pvWhite ? 'W' : piece == pvBlack ? 'B' : '-';
        }
    }
    const TMoveList& moves = GetMoves();
    for (int i = 0; i < moves.Count(); ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%2d) %s", i + 1, MoveToStr(moves[i]).c_str());
        if (i > 0)
            movesText += "\r\n";
        movesText += line;
    }
}

void TOthelloBoard::Reset() {
    BeginUpdate();
    WithFinally(
        [&] {
            // Black, the second player, moves first.
            SetTurn(plSecond);
            for (int pos = 0; pos < 64; ++pos) {
                uint8_t value = pos == D4 || pos == E5   ? pvWhite
                                : pos == E4 || pos == D5 ? pvBlack
                                                         : pvEmpty;
                SetPiece(pos, value);
            }
        },
        [this] { EndUpdate(); });
}

bool TOthelloBoard::MakeMove(int index) {
    if (index < 0 || index >= GetMoveCount())
        return false;
    return PlayMove(GetMoves().GetMove(index));
}

bool TOthelloBoard::PlayMove(TOthelloMove move) {
    return move.IsNull() ? PlayNullMove() : PlayPosition(move.Pos);
}

bool TOthelloBoard::PlayPosition(int pos) {
    if (!GetMoves().ContainsPosition(pos))
        return false;
    // OnMove fires before any disc changes, so its handler still sees the position the move is
    // played from.
    DoMove(pos);
    BeginUpdate();
    WithFinally(
        [&] {
            TPlayer mover = turn_;
            // Both sets are copied before the first flip, because SetPiece changes pieces_ while
            // the flips are still being visited.
            uint64_t own = mover == plFirst ? pieces_.WhitePieces : pieces_.BlackPieces;
            uint64_t opp = mover == plFirst ? pieces_.BlackPieces : pieces_.WhitePieces;
            ForEachFlip(pos, own, opp, [&](int q) {
                // The player's number serves as the piece value too. The disc is turned before
                // OnCapture fires, so the handler finds it in its new colour.
                SetPiece(q, mover);
                DoCapture(q);
            });
            SetPiece(pos, mover);
            NextTurn();
        },
        [this] { EndUpdate(); });
    return true;
}

// A pass is accepted only when it is the single listed move, so a player who can place a disc
// cannot skip the turn.
bool TOthelloBoard::PlayNullMove() {
    const TMoveList& moves = GetMoves();
    if (moves.Count() != 1 || !moves[0].IsNull())
        return false;
    DoNullMove();
    NextTurn();
    return true;
}

void TOthelloBoard::DoNullMove() {
    if (OnNullMove)
        OnNullMove(this);
}

void TOthelloBoard::DoMove(int pos) {
    if (OnMove)
        OnMove(this, pos);
}

void TOthelloBoard::DoCapture(int pos) {
    if (OnCapture)
        OnCapture(this, pos);
}

} // namespace othello
