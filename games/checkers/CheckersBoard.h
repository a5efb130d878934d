#pragma once
// The Checkers position: three bitboards, the cached list of legal moves, hop-by-hop play
// with its events, and what the search needs (copy-and-play, evaluation, Zobrist key).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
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

constexpr TPlayer plWhite = plFirst;
constexpr TPlayer plRed = plSecond;

// Part of the key when Red is to move.
constexpr uint64_t SideKey = 0x456EBD66E88271CEull;
// Hash key kinds: index 4 * position + kind.
constexpr int hkWhiteMan = 0, hkWhiteKing = 1, hkRedMan = 2, hkRedKing = 3;
constexpr int HashKeyCount = 128;

// The game's 128 keys, filled once before the first Checkers position exists.
const uint64_t* CheckersHashKeys();

namespace checkers_detail {
// The keys behind CheckersHashKeys: the copies read them directly, as no position exists
// before they are filled.
extern uint64_t HashKeyTable[HashKeyCount];
inline uint64_t KeyOf(int pos, int kind) {
    return HashKeyTable[4 * pos + kind];
}
} // namespace checkers_detail

// A position the search or perft reaches in one move: its pieces and key.
struct TChildPosition {
    TPieces Pieces;
    uint64_t Key;
};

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
        if (!movesValid_ && pendingContinue_ == 0) {
            if (simpleCount_ == UnknownCount) {
                const int count = TMoveList::SimpleMoveCount(pieces_, turn_);
                simpleCount_ = count >= 0 ? count : CaptureCount;
            }
            if (simpleCount_ != 0)
                return gsPlaying;
        }
        return TGameBoard::GetGameState();
    }
    // The list is built only when a move is asked for: without a capture, or a capture in
    // progress loaded, the count comes from the move masks alone.
    int GetMoveCount() override {
        if (movesValid_)
            return moves_.Count();
        if (simpleCount_ == UnknownCount && pendingContinue_ == 0) {
            const int count = TMoveList::SimpleMoveCount(pieces_, turn_);
            simpleCount_ = count >= 0 ? count : CaptureCount;
        }
        return simpleCount_ >= 0 ? simpleCount_ : GetMoves().Count();
    }
    std::string GetAsText() override;
    void SetAsText(const std::string& value) override;
    int GetBranchingFactor() override { return 4; }
    int64_t GetHashKey() override { return hashKey_; }
    int Evaluate() override;
    TPositionTable& GetPositionTable() override;
    [[gnu::always_inline]] void CopyAndPlay(TGameBoard& source, int index) override;
    void PrefetchChild(const TPositionTable& table, int index) override;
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

    // The children of the legal moves in list order, worked out all at once for the search
    // and perft: simple moves straight from the move masks, captures from the list. Valid
    // while the position and its list stay as they are; -1 while not worked out.
    std::unique_ptr<TChildPosition[]> children_;
    int childCapacity_ = 0;
    int childCount_ = -1;
    void ExpandChildren();
    const TChildPosition& Child(int index) {
        if (childCount_ < 0)
            ExpandChildren();
        assert(index >= 0 && index < childCount_);
        return children_[index];
    }
    // Colours disjoint, kings only on occupied squares (what every operation keeps).
    bool PiecesConsistent() const {
        return (pieces_.RedPieces & pieces_.WhitePieces) == 0 &&
               (pieces_.Kings & ~(pieces_.RedPieces | pieces_.WhitePieces)) == 0;
    }
};

// The copy-make path of the search and of perft, inline so that their loops over a position's
// children hold no call.
namespace checkers_detail {

// Plays the move from -> to that takes captured, of the side that is not toMove, on pieces and
// returns the key after it.
[[gnu::always_inline]] inline uint64_t Play(TPieces& pieces, TPlayer toMove, uint64_t key,
                                            TPosition from, TPosition to, uint32_t captured) {
    key ^= SideKey;
    const uint32_t fromBit = PositionBit(from), toBit = PositionBit(to);
    const bool redMoved = toMove == plWhite;
    uint32_t& mover = redMoved ? pieces.RedPieces : pieces.WhitePieces;
    uint32_t& taken = redMoved ? pieces.WhitePieces : pieces.RedPieces;
    const int moverMan = redMoved ? hkRedMan : hkWhiteMan,
              moverKing = redMoved ? hkRedKing : hkWhiteKing;
    const int takenMan = redMoved ? hkWhiteMan : hkRedMan,
              takenKing = redMoved ? hkWhiteKing : hkRedKing;

    // A king may end its capture on the square it started from: clear first, then set.
    mover = (mover & ~fromBit) | toBit;
    if ((pieces.Kings & fromBit) != 0) {
        pieces.Kings = (pieces.Kings & ~fromBit) | toBit;
        key ^= KeyOf(from, moverKing) ^ KeyOf(to, moverKing);
    } else if ((toBit & (redMoved ? RedCrownRow : WhiteCrownRow)) != 0) {
        pieces.Kings |= toBit;
        key ^= KeyOf(from, moverMan) ^ KeyOf(to, moverKing);
    } else {
        key ^= KeyOf(from, moverMan) ^ KeyOf(to, moverMan);
    }
    for (; captured != 0; captured &= captured - 1) {
        const uint32_t bit = captured & (0u - captured);
        const TPosition pos = LowestPosition(bit);
        taken &= ~bit;
        if ((pieces.Kings & bit) != 0) {
            pieces.Kings &= ~bit;
            key ^= KeyOf(pos, takenKing);
        } else {
            key ^= KeyOf(pos, takenMan);
        }
    }
    return key;
}

} // namespace checkers_detail

inline void TCheckersBoard::PrefetchChild(const TPositionTable& table, int index) {
    table.Prefetch(static_cast<int64_t>(Child(index).Key));
}

inline void TCheckersBoard::CopyAndPlay(TGameBoard& source, int index) {
    auto& parent = static_cast<TCheckersBoard&>(source);
    const TChildPosition& child = parent.Child(index);
    movesValid_ = false;
    simpleCount_ = UnknownCount;
    childCount_ = -1;
    pieces_ = child.Pieces;
    turn_ = Opponent(parent.turn_);
    hashKey_ = static_cast<int64_t>(child.Key);
    assert(PiecesConsistent());
}

} // namespace checkers
