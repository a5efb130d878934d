#pragma once
// The board control of the test grid game: piece images drawn at run time (0 player 1,
// 1 player 2), selection by the rules of TGridBoard, and counters the tests read.
#include "framework/control/GameBoardControl.h"
#include "games/checkers/control/CheckersBehaviour.h"
#include "games/othello/control/OthelloBehaviour.h"
#include "tests/framework/support/GridBoard.h"

class TGridControl : public TGameBoardControl {
public:
    explicit TGridControl(const TBoardBehaviour& behaviour = CheckersBoardBehaviour,
                          QWidget* parent = nullptr);

    TGridBoard& Grid() { return static_cast<TGridBoard&>(Board()); }

    int GetSquarePiece(int square) override;
    void SetSquarePiece(int square, int piece) override;
    bool CanSelectSquare(int square) override;
    bool IsCompleteMove(const TMovementPath& path, int high) override;
    bool IsValidStep(const TMovementPath& path, int high) override;
    bool PlayPath(const TMovementPath& path, int high) override;
    bool CompletePath(TMovementPath& path) override;
    std::string GetMoveText(TPlayer player, int moveNo) override;
    // Positions are squares, and their piece values the cells'.
    uint8_t GetPiece(int pos) override { return Grid().Cell(pos); }
    void SetPiece(int pos, uint8_t value) override { Grid().SetCell(pos, value); }
    bool SelectMoveIndex(int index) override;

    // Test access to protected parts of the control.
    using TGameBoardControl::AdjustSize;
    using TGameBoardControl::DestroyWnd;
    using TGameBoardControl::PlayInMoveBracket;
    using TGameBoardControl::PostSelf;
    using TGameBoardControl::UpdateLayout;

    void SetDragSquare(int square) { dragSquare_ = square; }

    int drawSquareCount = 0;
    std::vector<int> drawnSquares;
    int squareResizeCount = 0;

    // The images DoSquareResize makes for square size s: a disc per piece on a magenta ground.
    static TBitmap MakePieceBitmap(int s);

protected:
    void DrawSquare(QPainter& canvas, int square, const TRect& rect, int piece,
                    uint8_t state) override;
    void DoSquareResize() override;
};
