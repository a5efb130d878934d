#pragma once
// The Othello board that Flipstone shows: squares and positions coincide (square n is position
// n, A1 top left), a click on a legal square plays it, the position's move events become the
// control's, and the disc pictures follow the square size.
#include <functional>
#include <string>

#include "framework/control/GameBoardControl.h"
#include "games/othello/OthelloBoard.h"

namespace othello {

class TOthello;

using TPositionEvent = std::function<void(TOthello* sender, int pos)>;
using TPositionActionEvent = std::function<void(TOthello* sender, int pos, bool& handled)>;
using TPositionInfoTipEvent = std::function<void(TOthello* sender, int pos, std::string& infoTip)>;
using TOthelloNotify = std::function<void(TOthello* sender)>;

class TOthello : public TGameBoardControl {
public:
    explicit TOthello(QWidget* parent = nullptr);
    ~TOthello() override;

    // Own properties; each reads and writes the framework's field behind it.
    TBoardLabels CoordinatesDisplay() const { return BoardLabels(); }
    void SetCoordinatesDisplay(TBoardLabels value) { SetBoardLabels(value); }
    int CoordinatesOffset() const { return BoardLabelOffset(); }
    void SetCoordinatesOffset(int value) { SetBoardLabelOffset(value); }
    TSquareLabel PositionScoreDisplay() const { return SquareLabel(); }
    void SetPositionScoreDisplay(TSquareLabel value) { SetSquareLabel(value); }
    // Every square is drawn with the dark set.
    TColor SquareColor() const { return SquareDarkColor(); }
    void SetSquareColor(TColor value) { SetSquareDarkColor(value); }
    TColor SquareMarkColor() const { return SquareDarkMarkColor(); }
    void SetSquareMarkColor(TColor value) { SetSquareDarkMarkColor(value); }
    TColor SquareSelectColor() const { return SquareDarkSelectColor(); }
    void SetSquareSelectColor(TColor value) { SetSquareDarkSelectColor(value); }
    TPicture& SquarePattern() { return SquareDarkPattern(); }
    void SetSquarePattern(const TPicture& value) { SetSquareDarkPattern(value); }
    TPicture& SquareMarkPattern() { return SquareDarkMarkPattern(); }
    void SetSquareMarkPattern(const TPicture& value) { SetSquareDarkMarkPattern(value); }
    TPicture& SquareSelectPattern() { return SquareDarkSelectPattern(); }
    void SetSquareSelectPattern(const TPicture& value) { SetSquareDarkSelectPattern(value); }
    // A custom picture of the discs, one row of two cells (Black, White); empty = the built-in
    // pictures for the square size.
    TPicture& PiecesBitmap() { return piecesBitmap_; }
    void SetPiecesBitmap(const TPicture& value) { piecesBitmap_.Assign(value); }
    // Cell size of the built-in strip loaded last; 0 before any load and while the custom
    // picture is in use.
    int PiecesSize() const { return piecesSize_; }

    TPositionActionEvent OnPositionClick;
    TPositionInfoTipEvent OnPositionInfoTip;
    TPositionEvent OnMove;
    TOthelloNotify OnNullMove;
    TPositionEvent OnCapture;

    // Position access for the main window.
    TOthelloBoard& GetBoard() { return static_cast<TOthelloBoard&>(Board()); }
    uint8_t GetPiece(int pos) override { return GetBoard().GetPiece(pos); }
    void SetPiece(int pos, uint8_t value) override { GetBoard().SetPiece(pos, value); }
    const TMoveList& GetMoves() { return GetBoard().GetMoves(); }
    int GetPieceCount(TPlayer player) override;
    bool IsLegalMove(TOthelloMove move) { return GetMoves().Contains(move); }
    // Plays a legal move inside the move bracket; an illegal one is refused before it opens.
    bool PlayMove(TOthelloMove move);
    bool PlayNullMove() { return PlayMove(TOthelloMove::Pass()); }
    // The pass is the one legal move.
    bool MustPlayNullMove();
    bool SelectMoveIndex(int index) override;
    bool SelectMove(TOthelloMove move);

    // Squares, positions, paths.
    bool SquareToPosition(int square, int& pos) const;
    int PositionToSquare(int pos) const;
    void MoveToPath(TOthelloMove move, TMovementPath& path) const;
    // At most one square: none, or one that is no position (-1), is the pass.
    bool PathToMove(const TMovementPath& path, int high, TOthelloMove& move) const;

    // Game-facing operations of the framework.
    bool IsCompleteMove(const TMovementPath& path, int high) override;
    bool IsValidStep(const TMovementPath& path, int high) override;
    bool PlayPath(const TMovementPath& path, int high) override;
    bool CompletePath(TMovementPath& path) override;
    void GetSquareLabel(int square, std::string& text) override;
    void SetSquarePiece(int square, int piece) override;
    int GetSquarePiece(int square) override;
    uint8_t GetSquareState(int square) override;
    bool IsDarkSquareDrawn(int square) override;
    bool CanSelectSquare(int square) override;
    std::string GetMoveText(TPlayer player, int moveNo) override;

protected:
    void DoSquareClick(int square, bool& handled) override;
    void DoSquareInfoTip(int square, std::string& infoTip) override;
    void DoSquareResize() override;

    virtual void DoPositionClick(int pos, bool& handled);
    virtual void DoPositionInfoTip(int pos, std::string& infoTip);
    virtual void DoNullMove();
    virtual void DoMove(int pos);
    virtual void DoCapture(int pos);
    // True when pictures were loaded. A missing built-in strip raises EResNotFound.
    virtual bool UpdatePiecesImages();

private:
    void BoardMove(int pos);
    void BoardNullMove();
    void BoardCapture(int pos);
    void PiecesBitmapChange();
    std::string RecordText(const TGameHistoryRec& rec) const;

    TPicture piecesBitmap_;
    bool piecesNotify_ = true;
    int piecesSize_ = 0;
};

// The built-in disc strip's cell size for a square size: 16, 24, 32, 40 or 48.
int OthelloPiecesSizeFor(int squareSize);
// "+16.00", "-4.00", ".00".
std::string FormatMoveScore(int score);

} // namespace othello
