#pragma once
// The Checkers board: the 32 dark squares mapped to positions, selection and play of
// multi-hop paths, the position's move events passed on, piece images by square size and the
// move notation of the history.
#include <functional>
#include <string>

#include "framework/control/GameBoardControl.h"
#include "games/checkers/CheckersBoard.h"
#include "platform/gui/Picture.h"

namespace checkers {

class TCheckers;

using TPositionActionEvent = std::function<void(TCheckers* sender, TPosition pos, bool& handled)>;
using TPositionInfoTipEvent =
    std::function<void(TCheckers* sender, TPosition pos, std::string& infoTip)>;
using TPositionDragOverEvent =
    std::function<void(TCheckers* sender, TPosition source, TPosition target, bool& accept)>;
using TPositionDragDropEvent =
    std::function<void(TCheckers* sender, TPosition source, TPosition target)>;
using TCheckersNotifyEvent = std::function<void(TCheckers* sender)>;

// Piece codes of the control (image cells, left to right).
constexpr int pcRedMan = 0;
constexpr int pcRedKing = 1;
constexpr int pcWhiteMan = 2;
constexpr int pcWhiteKing = 3;

class TCheckers : public TGameBoardControl {
    Q_OBJECT

public:
    explicit TCheckers(QWidget* parent = nullptr);
    ~TCheckers() override;

    // Properties.
    TSquareLabel CoordinatesDisplay() const { return SquareLabel(); }
    void SetCoordinatesDisplay(TSquareLabel value) { SetSquareLabel(value); }
    int CoordinatesOffset() const { return SquareLabelOffset(); }
    void SetCoordinatesOffset(int value) { SetSquareLabelOffset(value); }
    // A custom picture of the four pieces in one row; empty = the built-in strips.
    TPicture& PiecesBitmap() { return piecesBitmap_; }
    void SetPiecesBitmap(const TPicture& value) { piecesBitmap_.Assign(value); }
    bool TwoDigitsPositions() const { return twoDigitsPositions_; }
    void SetTwoDigitsPositions(bool value) { twoDigitsPositions_ = value; }
    // The cell size of the built-in strip loaded last; 0 with the custom bitmap or none.
    int PiecesSize() const { return piecesSize_; }

    // Events.
    TPositionActionEvent OnPositionClick;
    TPositionDragOverEvent OnPositionDragOver;
    TCheckersNotifyEvent OnPositionDragStart;
    TCheckersNotifyEvent OnPositionDragEnd;
    TPositionDragDropEvent OnPositionDragDrop;
    TPositionInfoTipEvent OnPositionInfoTip;
    TSimpleMoveEvent<TCheckers> OnSimpleMove;
    TAttackMoveEvent<TCheckers> OnAttackMove;
    TPositionEvent<TCheckers> OnPromote;

    // Position access; pos is a TPosition.
    TCheckersBoard& GetBoard() { return static_cast<TCheckersBoard&>(Board()); }
    uint8_t GetPiece(int pos) override { return GetBoard().GetPiece(static_cast<TPosition>(pos)); }
    void SetPiece(int pos, uint8_t value) override {
        GetBoard().SetPiece(static_cast<TPosition>(pos), value);
    }
    const TMoveList& GetMoves() { return GetBoard().GetMoves(); }
    void GetSelectionMove(TCheckersMove& move);
    bool IsPositionSelected(TPosition pos) const { return IsSquareSelected(PositionToSquare(pos)); }
    // A whole legal move or the beginning of one.
    bool IsLegalMove(const TCheckersMove& move);
    bool PlayMove(const TCheckersMove& move);
    bool SelectMoveIndex(int index) override;
    bool SelectMove(const TCheckersMove& move);

    // Square and path conversions.
    bool SquareToPosition(int square, TPosition& pos) const;
    int PositionToSquare(TPosition pos) const;
    void MoveToPath(const TCheckersMove& move, TMovementPath& path) const;
    bool PathToMove(const TMovementPath& path, int high, TCheckersMove& move) const;

    // The game-facing operations.
    bool IsValidSquare(int square) const override;
    bool CanSelectSquare(int square) override;
    bool IsValidStep(const TMovementPath& path, int high) override;
    bool IsCompleteMove(const TMovementPath& path, int high) override;
    bool PlayPath(const TMovementPath& path, int high) override;
    bool CompletePath(TMovementPath& path) override;
    void SetSquarePiece(int square, int piece) override;
    int GetSquarePiece(int square) override;
    void GetSquareLabel(int square, std::string& text) override;
    std::string GetMoveText(TPlayer player, int moveNo) override;

    // Loads the images for the square size, or cuts the custom bitmap; True when it did. A
    // missing built-in strip raises EResNotFound.
    virtual bool UpdatePiecesImages();

protected:
    void DoSquareClick(int square, bool& handled) override;
    void DoSquareInfoTip(int square, std::string& infoTip) override;
    void DoSquareDragOver(int source, int target, bool& accept) override;
    void DoSquareDragDrop(int source, int target) override;
    void DoSquareDragStart() override;
    void DoSquareDragEnd() override;
    void DoSquareResize() override;

    virtual void DoPositionClick(TPosition pos, bool& handled);
    virtual void DoPositionInfoTip(TPosition pos, std::string& infoTip);
    virtual void DoPositionDragOver(TPosition source, TPosition target, bool& accept);
    virtual void DoPositionDragDrop(TPosition source, TPosition target);
    virtual void DoPositionDragStart();
    virtual void DoPositionDragEnd();
    virtual void DoSimpleMove(TPosition srcPos, TPosition dstPos);
    virtual void DoAttackMove(TPosition srcPos, TPosition dstPos, TPosition jmpPos);
    virtual void DoPromote(TPosition pos);

private:
    void PiecesBitmapChange();
    void BoardSimpleMove(TPosition srcPos, TPosition dstPos);
    void BoardAttackMove(TPosition srcPos, TPosition dstPos, TPosition jmpPos);
    void BoardPromote(TPosition pos);
    void MoveHop(TPosition srcPos, TPosition dstPos);
    // The notation of one record: all its squares, or all but the last (short).
    std::string RecordText(const TGameHistoryRec& record, bool full) const;

    TPicture piecesBitmap_;
    bool twoDigitsPositions_ = true;
    int piecesSize_ = 0;
};

// The six JPEG square patterns the program shows, read from the built-in resources.
void LoadSquarePatterns(TCheckers& control);

} // namespace checkers
