#pragma once
// The Othello position: two bitboards, the disc counts, the lazily built list of legal
// moves, moves played with events (the shown board) and without them (the search's copies).
#include <cstdint>
#include <functional>
#include <string>

#include "framework/GameBoard.h"
#include "games/othello/OthelloRules.h"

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
    int64_t GetHashKey() override { return hashKey_; }
    int Evaluate() override;
    TPositionTable& GetPositionTable() override { return OthelloPositionTable(); }
    void CopyAndPlay(TGameBoard& source, int index) override;
    void PrefetchChild(const TPositionTable& table, int index) override;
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
    uint8_t BlackCount() const { return blackCount_; }
    uint8_t WhiteCount() const { return whiteCount_; }

    TOthelloPositionEvent OnCapture;
    TOthelloPositionEvent OnMove;
    TOthelloNotifyEvent OnNullMove;

private:
    void DoNullMove();
    void DoMove(int pos);
    void DoCapture(int pos);
    void GenerateMoves();
    // No square in both bitboards and counts that match them; asserted in debug builds.
    bool IsConsistent() const;
    // Entry index of the move list, read from the targets without building the list.
    TOthelloMove MoveAt(int index);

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
    // The position and turned discs of move i, where bit i of childrenKnown_ is set: worked
    // out by PrefetchChild for the child's key, then taken by CopyAndPlay. Valid while the
    // move list is.
    uint64_t childFlips_[64];
    uint8_t childPos_[64];
    uint64_t childrenKnown_ = 0;
    // False for a pass; else the placement of move index and the discs it turns, kept for
    // CopyAndPlay when remember is set.
    bool Placement(int index, int& pos, uint64_t& flipped, bool remember);
    uint8_t blackCount_ = 0;
    uint8_t whiteCount_ = 0;
    int64_t hashKey_ = 0;
    bool movesValid_ = false;
};
