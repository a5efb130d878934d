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

namespace {

constexpr int HashKeyCount = 128;
constexpr int ImageSize = 19;
constexpr uint64_t EdgeRows = 0xFF000000000000FFull;
constexpr uint64_t EdgeColumns = 0x8181818181818181ull;

// Written once by the unit's initialisation, read only afterwards. The hot paths read the
// array directly: no position exists before the initialisation has filled it.
uint64_t hashKeys[HashKeyCount];
// What turning discs does to a key, either way, row by row: flipKeys[r][b] is the XOR of
// hashKeys[2q] ^ hashKeys[2q + 1] over the positions q of row r whose bits are set in b.
uint64_t flipKeys[8][256];

// The unit's initialisation: the keys first (which re-seeds the random generator from the
// clock), then the game's one position table. Lives until the program ends.
struct TOthelloUnit {
    std::unique_ptr<TPositionTable> positionTable;

    TOthelloUnit() {
        InitHashKeys(hashKeys, HashKeyCount);
        for (int row = 0; row < 8; ++row)
            for (int bits = 1; bits < 256; ++bits) {
                int q = row * 8 + std::countr_zero(static_cast<unsigned>(bits));
                flipKeys[row][bits] =
                    flipKeys[row][bits & (bits - 1)] ^ hashKeys[2 * q] ^ hashKeys[2 * q + 1];
            }
        positionTable = std::make_unique<TPositionTable>();
    }
};

TOthelloUnit& Unit() {
    static TOthelloUnit unit;
    return unit;
}

// The key change of turning the discs of flipped, one table look-up per row.
inline uint64_t FlipKeyOf(uint64_t flipped) {
    uint64_t key = 0;
#pragma GCC unroll 8
    for (int row = 0; row < 8; ++row)
        key ^= flipKeys[row][(flipped >> (8 * row)) & 0xFF];
    return key;
}

int Weight(uint64_t bits) {
    // 1, times 4 on rows 1 and 8, times 4 again on columns A and H: 1 + 3 on any edge
    // position, + 12 more on a corner.
    return std::popcount(bits) + 3 * std::popcount(bits & (EdgeRows | EdgeColumns)) +
           12 * std::popcount(bits & EdgeRows & EdgeColumns);
}

} // namespace

const uint64_t* HashKeys() {
    Unit();
    return hashKeys;
}

TPositionTable& OthelloPositionTable() {
    return *Unit().positionTable;
}

TOthelloBoard::TOthelloBoard() {
    Unit();
}

bool TOthelloBoard::IsConsistent() const {
    return (pieces_.BlackPieces & pieces_.WhitePieces) == 0 &&
           blackCount_ == std::popcount(pieces_.BlackPieces) &&
           whiteCount_ == std::popcount(pieces_.WhitePieces);
}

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

void TOthelloBoard::SetPiece(int pos, uint8_t value) {
    uint8_t old = GetPiece(pos);
    if (value == old)
        return;
    uint64_t bit = PositionBit(pos);
    if (old == pvBlack) {
        pieces_.BlackPieces &= ~bit;
        --blackCount_;
    } else if (old == pvWhite) {
        pieces_.WhitePieces &= ~bit;
        --whiteCount_;
    }
    if (value == pvBlack) {
        pieces_.BlackPieces |= bit;
        ++blackCount_;
    } else if (value == pvWhite) {
        pieces_.WhitePieces |= bit;
        ++whiteCount_;
    }
    assert(IsConsistent());
    Changed();
}

const TMoveList& TOthelloBoard::GetMoves() {
    GenerateMoves();
    if (!listValid_) {
        listValid_ = true;
        moves_.Clear();
        moves_.AddPositions(targets_);
        if (targets_ == 0 && moveCount_ == 1)
            moves_.AddNullMove();
    }
    return moves_;
}

int TOthelloBoard::GetMoveCount() {
    GenerateMoves();
    return moveCount_;
}

// Placements in ascending order; one pass when only the opponent can place; else nothing.
void TOthelloBoard::GenerateMoves() {
    if (movesValid_)
        return;
    movesValid_ = true;
    listValid_ = false;
    targets_ = turn_ == plFirst    ? LegalMoveTargets(pieces_.WhitePieces, pieces_.BlackPieces)
               : turn_ == plSecond ? LegalMoveTargets(pieces_.BlackPieces, pieces_.WhitePieces)
                                   : 0;
    cursorIndex_ = 0;
    cursorBits_ = targets_;
    childrenKnown_ = 0;
    moveCount_ = std::popcount(targets_);
    if (moveCount_ == 0 && PlayerCanMove(pieces_, Opponent(turn_)))
        moveCount_ = 1;
}

TGameState TOthelloBoard::GetGameState() {
    if (GetMoveCount() != 0)
        return gsPlaying;
    if (whiteCount_ < blackCount_)
        return gsSecondWon;
    if (whiteCount_ > blackCount_)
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

int TOthelloBoard::Evaluate() {
    int score = Weight(pieces_.BlackPieces) - Weight(pieces_.WhitePieces);
    return turn_ == plFirst ? -score : score;
}

int64_t TOthelloBoard::CalcHashKey() const {
    uint64_t key = 0;
    for (int p = 0; p < 64; ++p) {
        uint64_t bit = PositionBit(p);
        if (pieces_.BlackPieces & bit)
            key ^= hashKeys[2 * p + 1];
        else if (pieces_.WhitePieces & bit)
            key ^= hashKeys[2 * p];
    }
    if (turn_ == plSecond)
        key ^= SideKey;
    return static_cast<int64_t>(key);
}

void TOthelloBoard::BeginSearch() {
    hashKey_ = CalcHashKey();
    TGameBoard::BeginSearch();
}

inline TOthelloMove TOthelloBoard::MoveAt(int index) {
    if (index < 0 || index >= moveCount_ || targets_ == 0)
        return TOthelloMove::Pass();
    uint64_t bits;
    if (index == cursorIndex_)
        bits = cursorBits_;
    else if (index == cursorIndex_ + 1)
        bits = cursorBits_ & (cursorBits_ - 1);
    else {
        bits = targets_;
        for (int i = 0; i < index; ++i)
            bits &= bits - 1;
    }
    cursorIndex_ = index;
    cursorBits_ = bits;
    return TOthelloMove::Placement(std::countr_zero(bits));
}

inline bool TOthelloBoard::Placement(int index, int& pos, uint64_t& flipped, bool remember) {
    GenerateMoves();
    const uint64_t bit = index >= 0 && index < 64 ? PositionBit(index) : 0;
    if ((childrenKnown_ & bit) != 0) {
        pos = childPos_[index];
        flipped = childFlips_[index];
        return true;
    }
    const TOthelloMove move = MoveAt(index);
    if (move.IsNull())
        return false;
    pos = move.Pos;
    flipped = turn_ == plFirst ? FlippedBy(pos, pieces_.WhitePieces, pieces_.BlackPieces)
                               : FlippedBy(pos, pieces_.BlackPieces, pieces_.WhitePieces);
    if (remember) {
        childPos_[index] = static_cast<uint8_t>(pos);
        childFlips_[index] = flipped;
        childrenKnown_ |= bit;
    }
    return true;
}

void TOthelloBoard::CopyAndPlay(TGameBoard& sourceBoard, int index) {
    // The search pairs positions of one game only.
    auto& source = static_cast<TOthelloBoard&>(sourceBoard);
    movesValid_ = false;
    TPieces pieces = source.pieces_;
    int blackCount = source.blackCount_;
    int whiteCount = source.whiteCount_;
    TPlayer mover = source.turn_;
    turn_ = Opponent(mover);
    uint64_t key = static_cast<uint64_t>(source.hashKey_) ^ SideKey;

    int pos;
    uint64_t flipped;
    if (source.Placement(index, pos, flipped, false)) {
        bool white = mover == plFirst;
        uint64_t own = white ? pieces.WhitePieces : pieces.BlackPieces;
        uint64_t opp = white ? pieces.BlackPieces : pieces.WhitePieces;
        own |= PositionBit(pos) | flipped;
        opp &= ~flipped;
        pieces = white ? TPieces{opp, own} : TPieces{own, opp};
        key ^= hashKeys[2 * pos + mover - 1];
        key ^= FlipKeyOf(flipped);
        int n = std::popcount(flipped);
        blackCount += white ? -n : n + 1;
        whiteCount += white ? n + 1 : -n;
    }
    pieces_ = pieces;
    blackCount_ = static_cast<uint8_t>(blackCount);
    whiteCount_ = static_cast<uint8_t>(whiteCount);
    hashKey_ = static_cast<int64_t>(key);
    assert(IsConsistent());
}

void TOthelloBoard::PrefetchChild(const TPositionTable& table, int index) {
    uint64_t key = static_cast<uint64_t>(hashKey_) ^ SideKey;
    int pos;
    uint64_t flipped;
    if (Placement(index, pos, flipped, true))
        key ^= hashKeys[2 * pos + turn_ - 1] ^ FlipKeyOf(flipped);
    table.Prefetch(static_cast<int64_t>(key));
}

int TOthelloBoard::Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) {
    return SearchTree(*this, depth, maxMemory, abortFlag, searchNodes_);
}

void TOthelloBoard::SaveToStream(TStream& stream) {
    TGameBoard::SaveToStream(stream);
    stream.WriteU64(pieces_.BlackPieces);
    stream.WriteU64(pieces_.WhitePieces);
    stream.WriteU8(blackCount_);
    stream.WriteU8(whiteCount_);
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
    if (turn > plSecond)
        throw EReadError("Invalid Othello position: player to move " + std::to_string(turn));
    if ((black & white) != 0)
        throw EReadError("Invalid Othello position: a square holds both colours");
    if (blackCount != std::popcount(black) || whiteCount != std::popcount(white))
        throw EReadError("Invalid Othello position: disc counts do not match the board");

    BeginUpdate();
    WithFinally(
        [&] {
            image.SetPosition(0);
            TGameBoard::LoadFromStream(image);
            pieces_ = TPieces{black, white};
            blackCount_ = blackCount;
            whiteCount_ = whiteCount;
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
    DoMove(pos);
    BeginUpdate();
    WithFinally(
        [&] {
            TPlayer mover = turn_;
            uint64_t own = mover == plFirst ? pieces_.WhitePieces : pieces_.BlackPieces;
            uint64_t opp = mover == plFirst ? pieces_.BlackPieces : pieces_.WhitePieces;
            ForEachFlip(pos, own, opp, [&](int q) {
                SetPiece(q, mover);
                DoCapture(q);
            });
            SetPiece(pos, mover);
            NextTurn();
        },
        [this] { EndUpdate(); });
    return true;
}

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
