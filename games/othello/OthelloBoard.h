#pragma once
// The Othello position: two bitboards, the disc counts, the lazily built list of legal
// moves, moves played with events (the shown board) and without them (the search's copies).
#include <cstdint>
#include <functional>
#include <string>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
#include "games/othello/OthelloRules.h"

namespace othello {

class TOthelloBoard;

using TOthelloPositionEvent = std::function<void(TOthelloBoard* sender, int pos)>;
using TOthelloNotifyEvent = std::function<void(TOthelloBoard* sender)>;

// Piece values of a position.
constexpr uint8_t pvEmpty = 0;
constexpr uint8_t pvWhite = 1;
constexpr uint8_t pvBlack = 2;

// XORed into a key when Black (player 2) is to move.
constexpr uint64_t SideKey = 0x456EBD66E88271CEull;

// The disc of colour c (1 White, 2 Black) on position p has key HashKeys()[2p + c - 1].
// The first call of either accessor initialises the unit: the 128 keys from the fixed seed,
// then the one position table. Every position's constructor makes that call.
const uint64_t* HashKeys();
TPositionTable& OthelloPositionTable();

namespace othello_detail {
constexpr int HashKeyCount = 128;
// Written once by the unit's initialisation, read only afterwards: no position exists before
// it has filled them, so the copies read them without the accessor.
extern uint64_t HashKeyTable[HashKeyCount];
// What turning discs does to a key, either way, row by row: FlipKeys[r][b] is the XOR of
// HashKeyTable[2q] ^ HashKeyTable[2q + 1] over the positions q of row r whose bits are set in b.
extern uint64_t FlipKeys[8][256];

// The key change of turning the discs of flipped, one table look-up per row.
inline uint64_t FlipKeyOf(uint64_t flipped) {
    uint64_t key = 0;
#pragma GCC unroll 8
    for (int row = 0; row < 8; ++row)
        key ^= FlipKeys[row][(flipped >> (8 * row)) & 0xFF];
    return key;
}
} // namespace othello_detail

class TOthelloBoard final : public TGameBoard {
public:
    TOthelloBoard();

    std::string ClassName() const override { return "TOthelloBoard"; }

    void Changed() override;
    void TurnChanged() override;
    int GetPieceKinds() override { return 1; }
    TGameState GetGameState() override;
    int GetMoveCount() override;
    std::string GetAsText() override;
    void SetAsText(const std::string& value) override;
    int GetBranchingFactor() override { return 10; }
    // Completes the key with the turned discs that copies have carried unread.
    int64_t GetHashKey() override {
        if (unkeyedFlips_ != 0) {
            hashKey_ ^= static_cast<int64_t>(othello_detail::FlipKeyOf(unkeyedFlips_));
            unkeyedFlips_ = 0;
        }
        return hashKey_;
    }
    int Evaluate() override;
    TPositionTable& GetPositionTable() override { return OthelloPositionTable(); }
    [[gnu::always_inline]] void CopyAndPlay(TGameBoard& source, int index) override;
    [[gnu::always_inline]] void PrefetchChild(const TPositionTable& table, int index) override;
    void PrefetchFirstGrandchild(const TPositionTable& table, int index) override;
    void BeginSearch() override;
    // The framework's search on this class itself: no virtual call inside the tree.
    int Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) override;
    std::unique_ptr<TGameBoard> Create() const override {
        return std::make_unique<TOthelloBoard>();
    }
    void SaveToStream(TStream& stream) override;
    // Refuses a damaged image (short, Turn above 2, a square in both bitboards, counts that
    // differ from the bitboards) with EReadError and leaves the position as it was.
    void LoadFromStream(TStream& stream) override;
    void Describe(std::string& boardText, std::string& movesText) override;
    void Reset() override;
    bool MakeMove(int index) override;

    uint8_t GetPiece(int pos) const;
    void SetPiece(int pos, uint8_t value);
    const TMoveList& GetMoves();
    int64_t CalcHashKey() const;

    // With events: OnMove, one OnCapture per flipped disc, the turn change, one change.
    bool PlayMove(TOthelloMove move);
    bool PlayPosition(int pos);
    // Only when a pass is the one legal move.
    bool PlayNullMove();

    uint64_t BlackPieces() const { return pieces_.BlackPieces; }
    uint64_t WhitePieces() const { return pieces_.WhitePieces; }
    const TPieces& Pieces() const { return pieces_; }
    // The disc counts are the bitboards' own: nothing keeps them apart that could differ.
    uint8_t BlackCount() const { return static_cast<uint8_t>(std::popcount(pieces_.BlackPieces)); }
    uint8_t WhiteCount() const { return static_cast<uint8_t>(std::popcount(pieces_.WhitePieces)); }

    TOthelloPositionEvent OnCapture;
    TOthelloPositionEvent OnMove;
    TOthelloNotifyEvent OnNullMove;

private:
    void DoNullMove();
    void DoMove(int pos);
    void DoCapture(int pos);
    // Always inlined: g++ otherwise leaves it a call in the loops of the search and perft,
    // which every node pays for.
    [[gnu::always_inline]] void GenerateMoves();
    // No square in both bitboards; asserted in debug builds.
    bool IsConsistent() const;
    // Entry index of the move list, read from the targets without building the list.
    [[gnu::always_inline]] TOthelloMove MoveAt(int index);

    TPieces pieces_;
    // The move list is kept as its placements' bitboard and length; the list itself is
    // built from them only when someone asks for it: the search needs the count and one
    // entry per child.
    TMoveList moves_;
    uint64_t targets_ = 0;
    int moveCount_ = 0;
    bool listValid_ = false;
    // The search asks for the entries in order: the last entry read, as the targets from it on.
    int cursorIndex_ = 0;
    uint64_t cursorBits_ = 0;
    // The position, turned discs and key of the child of move i, where bit i of childrenKnown_
    // is set: worked out by PrefetchChild, then taken by CopyAndPlay. Valid while the move
    // list is.
    uint64_t childFlips_[64];
    uint64_t childKeys_[64];
    uint8_t childPos_[64];
    uint64_t childrenKnown_ = 0;
    // The child of move index: false for a pass, else also its placement and the discs it
    // turns. With remember, key is the child's whole key, and all three are kept for
    // CopyAndPlay. Without, key leaves out the turned discs of unkeyedFlips: copies that
    // nobody asks for a key (perft's) never look up the discs' keys.
    [[gnu::always_inline]] bool Placement(int index, int& pos, uint64_t& flipped, uint64_t& key,
                                          uint64_t& unkeyedFlips, bool remember);
    // The key is hashKey_ with the keys of the discs in unkeyedFlips_ turned: the key's XOR
    // over turned discs is the same whether they are added one move at a time or all at once.
    int64_t hashKey_ = 0;
    uint64_t unkeyedFlips_ = 0;
    bool movesValid_ = false;
};

// The copy-make path of the search and of perft, inline so that their loops over a position's
// children hold no call.
inline int TOthelloBoard::GetMoveCount() {
    GenerateMoves();
    return moveCount_;
}

// Placements in ascending order; one pass when only the opponent can place; else nothing.
inline void TOthelloBoard::GenerateMoves() {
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

inline bool TOthelloBoard::Placement(int index, int& pos, uint64_t& flipped, uint64_t& key,
                                     uint64_t& unkeyedFlips, bool remember) {
    GenerateMoves();
    const uint64_t bit = index >= 0 && index < 64 ? PositionBit(index) : 0;
    unkeyedFlips = 0;
    if ((childrenKnown_ & bit) != 0) {
        pos = childPos_[index];
        flipped = childFlips_[index];
        key = childKeys_[index];
        return true;
    }
    if (remember)
        GetHashKey();
    else
        unkeyedFlips = unkeyedFlips_;
    key = static_cast<uint64_t>(hashKey_) ^ SideKey;
    const TOthelloMove move = MoveAt(index);
    if (move.IsNull())
        return false;
    pos = move.Pos;
    flipped = turn_ == plFirst ? FlippedBy(pos, pieces_.WhitePieces, pieces_.BlackPieces)
                               : FlippedBy(pos, pieces_.BlackPieces, pieces_.WhitePieces);
    key ^= othello_detail::HashKeyTable[2 * pos + turn_ - 1];
    if (!remember) {
        unkeyedFlips ^= flipped;
        return true;
    }
    key ^= othello_detail::FlipKeyOf(flipped);
    childPos_[index] = static_cast<uint8_t>(pos);
    childFlips_[index] = flipped;
    childKeys_[index] = key;
    childrenKnown_ |= bit;
    return true;
}

namespace othello_detail {
// The bitboards after mover (1 White, 2 Black) places at pos and turns flipped.
inline TPieces PiecesAfter(TPieces pieces, TPlayer mover, int pos, uint64_t flipped) {
    bool white = mover == plFirst;
    uint64_t own = white ? pieces.WhitePieces : pieces.BlackPieces;
    uint64_t opp = white ? pieces.BlackPieces : pieces.WhitePieces;
    own |= PositionBit(pos) | flipped;
    opp &= ~flipped;
    return white ? TPieces{opp, own} : TPieces{own, opp};
}
} // namespace othello_detail

inline void TOthelloBoard::CopyAndPlay(TGameBoard& sourceBoard, int index) {
    // The search pairs positions of one game only.
    auto& source = static_cast<TOthelloBoard&>(sourceBoard);
    movesValid_ = false;
    TPieces pieces = source.pieces_;
    TPlayer mover = source.turn_;
    turn_ = Opponent(mover);

    int pos;
    uint64_t flipped, key, unkeyedFlips;
    if (source.Placement(index, pos, flipped, key, unkeyedFlips, false))
        pieces = othello_detail::PiecesAfter(pieces, mover, pos, flipped);
    pieces_ = pieces;
    hashKey_ = static_cast<int64_t>(key);
    unkeyedFlips_ = unkeyedFlips;
    assert(IsConsistent());
}

inline void TOthelloBoard::PrefetchChild(const TPositionTable& table, int index) {
    int pos;
    uint64_t flipped, key, unkeyedFlips;
    Placement(index, pos, flipped, key, unkeyedFlips, true);
    table.Prefetch(static_cast<int64_t>(key));
}

} // namespace othello
