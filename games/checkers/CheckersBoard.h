#pragma once
// The Checkers position: three bitboards, the cached list of legal moves, hop-by-hop play
// with its events, and what the search needs (copy-and-play, evaluation, Zobrist key).
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
#include "games/checkers/CheckersChildren.h"
#include "games/checkers/CheckersMoveList.h"

namespace checkers {

// Event types, sender first; the position and the board control each raise their own.
template <typename Sender>
using TPositionEvent = std::function<void(Sender* sender, TPosition pos)>;
template <typename Sender>
using TSimpleMoveEvent = std::function<void(Sender* sender, TPosition srcPos, TPosition dstPos)>;
template <typename Sender>
using TAttackMoveEvent =
    std::function<void(Sender* sender, TPosition srcPos, TPosition dstPos, TPosition jmpPos)>;

// Piece values: the colour (1 White, 2 Red) plus 4 for a king.
constexpr uint8_t pvEmpty = 0;
constexpr uint8_t pvWhiteMan = 1;
constexpr uint8_t pvRedMan = 2;
constexpr uint8_t pvWhiteKing = 5;
constexpr uint8_t pvRedKing = 6;

// Bytes of the stream image: Turn, RedPieces, WhitePieces, Kings, ContinueFrom.
constexpr int CheckersImageSize = 17;

class TCheckersBoard final : public TGameBoard {
public:
    TCheckersBoard();

    std::string ClassName() const override { return "TCheckersBoard"; }

    uint8_t GetPiece(TPosition pos) const;
    // Any value other than 1, 2, 5, 6 empties the square.
    void SetPiece(TPosition pos, uint8_t value);
    // The legal moves, or the continuations of a capture in progress.
    const TMoveList& GetMoves() {
        if (!movesValid_)
            GenerateMoves();
        return moves_;
    }

    uint32_t RedPieces() const { return pieces_.RedPieces; }
    uint32_t WhitePieces() const { return pieces_.WhitePieces; }
    uint32_t Kings() const { return pieces_.Kings; }
    const TPieces& Pieces() const { return pieces_; }
    // The square an unfinished capture continues from; 0 when none.
    uint32_t ContinueFrom() const { return continueFrom_; }
    // A continuation read from a stream, applied to the next generated list; 0 when none,
    // and 0 again once the loaded pieces or side to move have been edited.
    uint32_t PendingContinue() const;
    // The key computed from scratch (GetHashKey is the one kept by the search).
    int64_t CalcHashKey() const;

    void Changed() override;
    void TurnChanged() override;
    int GetPieceKinds() override { return 2; }
    // Whether the game goes on needs no list: a capture that exists is a move.
    TGameState GetGameState() override {
        if (!movesValid_ && pendingContinue_ == 0 && SimpleCount() != 0)
            return gsPlaying;
        return TGameBoard::GetGameState();
    }
    // The list is built only when a move is asked for: without a capture, or a capture in
    // progress loaded, the count comes from the move masks alone.
    int GetMoveCount() override {
        if (!movesValid_ && pendingContinue_ == 0 && SimpleCount() >= 0)
            return simpleCount_;
        return GetMoves().Count();
    }
    std::string GetAsText() override;
    void SetAsText(const std::string& value) override;
    int GetBranchingFactor() override { return 4; }
    int64_t GetHashKey() override { return hashKey_; }
    int Evaluate() override;
    TPositionTable& GetPositionTable() override;
    [[gnu::always_inline]] void CopyAndPlay(TGameBoard& source, int index) override;
    void PrefetchChild(const TPositionTable& table, int index) override;
    void PrefetchFirstGrandchild(const TPositionTable& table, int index) override;
    void BeginSearch() override;
    // The framework's search on this class itself: no virtual call inside the tree.
    int Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) override;
    std::unique_ptr<TGameBoard> Create() const override {
        return std::make_unique<TCheckersBoard>();
    }
    void SaveToStream(TStream& stream) override;
    // A damaged image raises EReadError and leaves the position as it was.
    void LoadFromStream(TStream& stream) override;
    void Describe(std::string& boardText, std::string& movesText) override;
    void Reset() override;
    bool MakeMove(int index) override;

    // Plays the hops of a listed move, or of a legal beginning of one, stopping at the first
    // refused hop (the hops before it stay played).
    bool PlayMove(const TCheckersMove& move);
    // One hop; the turn passes when no continuation is left.
    bool PlayStep(TPosition src, TPosition dst);
    // One hop without the turn change: events, board change, list narrowed to continuations.
    virtual bool MoveStep(TPosition src, TPosition dst);

    virtual void DoPromote(TPosition pos);
    virtual void DoSimpleMove(TPosition srcPos, TPosition dstPos);
    virtual void DoAttackMove(TPosition srcPos, TPosition dstPos, TPosition jmpPos);

    TPositionEvent<TCheckersBoard> OnPromote;
    TSimpleMoveEvent<TCheckersBoard> OnSimpleMove;
    TAttackMoveEvent<TCheckersBoard> OnAttackMove;

private:
    TPieces pieces_;
    TMoveList moves_;
    bool inStep_ = false;
    int64_t hashKey_ = 0;
    bool movesValid_ = false;
    // While the list is not valid: the simple moves' count, or one of these two; a list built
    // after a count skips the test for a capture.
    static constexpr int UnknownCount = -1, CaptureCount = -2;
    int simpleCount_ = UnknownCount;
    uint32_t continueFrom_ = 0;
    uint32_t pendingContinue_ = 0;
    // What the pending continuation was loaded with: it belongs to that position only.
    TPieces pendingPieces_;
    TPlayer pendingTurn_ = plNobody;

    void GenerateMoves();

    // The children of the legal moves in list order for the search and perft, valid while
    // the position and its list stay as they are.
    TChildList children_;
    bool childrenValid_ = false;
    // What PrefetchFirstGrandchild worked out for child grandchildrenOf_ (-1: none): its
    // simple moves' count or CaptureCount with its list, and its children. CopyAndPlay hands
    // them to that child.
    int grandchildrenOf_ = -1;
    int grandchildSimple_ = 0;
    TMoveList grandchildMoves_;
    TChildList grandchildren_;
    void TakeChildren(TCheckersBoard& parent);
    void ExpandChildren();
    const TChildPosition& Child(int index) {
        if (!childrenValid_)
            ExpandChildren();
        return children_[index];
    }
    // The simple moves' count or CaptureCount, made once per position; only while no list is
    // built and no loaded continuation waits.
    int SimpleCount() {
        assert(!movesValid_ && pendingContinue_ == 0);
        if (simpleCount_ == UnknownCount) {
            const int count = TMoveList::SimpleMoveCount(pieces_, turn_);
            simpleCount_ = count >= 0 ? count : CaptureCount;
        }
        return simpleCount_;
    }
    // Colours disjoint, kings only on occupied squares (what every operation keeps).
    bool PiecesConsistent() const {
        return (pieces_.RedPieces & pieces_.WhitePieces) == 0 &&
               (pieces_.Kings & ~(pieces_.RedPieces | pieces_.WhitePieces)) == 0;
    }
};

// What the search and perft do at every position, inline so that their loops over a
// position's children hold no call: the evaluation and the copy-make path.
namespace checkers_detail {

inline constexpr int KingValue = 7500;

// Men gain value as they advance: 5000 + 2^(rows advanced). Row r is the nibble 7 - r of men;
// the men of each row are counted in parallel, then the rows are weighted by halves: nibble
// pairs into bytes, byte pairs into 16-bit lanes, lanes into the sum. No bit count: this runs
// at every leaf, also where the processor has no instruction for one.
inline int MenValue(uint32_t men, bool red) {
    uint32_t rows = men - ((men >> 1) & 0x55555555u);
    rows = (rows & 0x33333333u) + ((rows >> 2) & 0x33333333u);
    const uint32_t count = (((rows + (rows >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
    const uint32_t even = rows & 0x0F0F0F0Fu, odd = (rows >> 4) & 0x0F0F0F0Fu;
    // Red weighs the higher nibble (the lower row) of each pair less, White more.
    const uint32_t pairs = red ? (even << 1) + odd : even + (odd << 1);
    const uint32_t low = pairs & 0x00FF00FFu, high = (pairs >> 8) & 0x00FF00FFu;
    const uint32_t quads = red ? (low << 2) + high : low + (high << 2);
    const uint32_t rowSum =
        red ? ((quads & 0xFFFFu) << 4) + (quads >> 16) : (quads & 0xFFFFu) + ((quads >> 16) << 4);
    return static_cast<int>(5000 * count + rowSum);
}

} // namespace checkers_detail

inline int TCheckersBoard::Evaluate() {
    const uint32_t redKings = pieces_.RedPieces & pieces_.Kings;
    const uint32_t whiteKings = pieces_.WhitePieces & pieces_.Kings;
    int sum = checkers_detail::MenValue(pieces_.RedPieces & ~pieces_.Kings, true) +
              checkers_detail::KingValue * std::popcount(redKings) -
              checkers_detail::MenValue(pieces_.WhitePieces & ~pieces_.Kings, false) -
              checkers_detail::KingValue * std::popcount(whiteKings);
    return turn_ == plWhite ? -sum : sum;
}

inline void TCheckersBoard::PrefetchChild(const TPositionTable& table, int index) {
    table.Prefetch(static_cast<int64_t>(Child(index).Key));
}

inline void TCheckersBoard::CopyAndPlay(TGameBoard& source, int index) {
    auto& parent = static_cast<TCheckersBoard&>(source);
    const TChildPosition& child = parent.Child(index);
    movesValid_ = false;
    simpleCount_ = UnknownCount;
    childrenValid_ = false;
    pieces_ = child.Pieces;
    turn_ = Opponent(parent.turn_);
    hashKey_ = static_cast<int64_t>(child.Key);
    grandchildrenOf_ = -1;
    if (parent.grandchildrenOf_ == index && pendingContinue_ == 0)
        TakeChildren(parent);
    assert(PiecesConsistent());
}

} // namespace checkers
