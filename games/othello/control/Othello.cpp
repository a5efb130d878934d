/*
 * Shows an Othello position on a board control and translates between the control's squares and
 * paths and the game's positions and moves. A path becomes a move in PathToMove, is checked for
 * legality and is played on the board inside a move bracket. The board's events come back through
 * BoardMove, BoardNullMove and BoardCapture, which raise the control's own events; the first two
 * then pass the step on to MovePath. A pass travels as a path whose one square is -1. The disc
 * pictures come from a bitmap set by the user of the control or from built-in strips chosen by
 * square size.
 */
#include "games/othello/control/Othello.h"

#include <cstdlib>

#include <QImage>
#include <QString>

#include "games/othello/control/OthelloBehaviour.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Finally.h"
#include "tools/pictures/ResourceNames.h"

namespace othello {

// From 28 up, each limit is the next disc size plus 4, so a disc leaves at least 4 pixels of its
// square free: a square of 43 gets discs of 32, one of 44 gets 40.
int OthelloPiecesSizeFor(int squareSize) {
    // Compared as unsigned: a size that went negative takes the largest discs.
    const unsigned s = static_cast<unsigned>(squareSize);
    if (s < 28)
        return 16;
    if (s < 36)
        return 24;
    if (s < 44)
        return 32;
    if (s < 52)
        return 40;
    return 48;
}

std::string FormatMoveScore(int score) {
    if (score == 0)
        return ".00";
    // Widened before abs, because the lowest int has no positive counterpart in int. A score of 3
    // gives "+3.00", -12 gives "-12.00".
    return (score > 0 ? "+" : "-") + std::to_string(std::abs(static_cast<long long>(score))) +
           ".00";
}

TOthello::TOthello(QWidget* parent)
    : TGameBoardControl(GameBoardClassOf<TOthelloBoard>(), OthelloBoardBehaviour, parent) {
    TOthelloBoard& board = GetBoard();
    board.OnNullMove = [this](TOthelloBoard*) { BoardNullMove(); };
    board.OnMove = [this](TOthelloBoard*, int pos) { BoardMove(pos); };
    board.OnCapture = [this](TOthelloBoard*, int pos) { BoardCapture(pos); };
    piecesBitmap_.OnChange = [this](TPicture*) { PiecesBitmapChange(); };

    SetComputerPlayer(1);
    SetSquareColor(clGreen);
    SetSquareSelectColor(clLime);
    SetSquareMarkColor(clLime);

    SetAnimateMoves(false);
    SetAutoDragDrop(false);
    SetSelectionOptions(SelectionOptionBit(soAutoPlayStep));

    SetCoordinatesDisplay(BoardLabelBit(blLeft) | BoardLabelBit(blTop));
    SetCoordinatesOffset(4);
    SetBoardMarginLeft(20);
    SetBoardMarginTop(20);
    SetBoardMarginRight(20);
    SetBoardMarginBottom(20);
}

TOthello::~TOthello() {
    // The window goes while this part of the control still exists.
    if (HandleAllocated())
        DestroyWnd();
    // The handlers hold this control's address; once cleared, nothing raised during the rest of
    // the destruction can run code on a half-destroyed control.
    piecesBitmap_.OnChange = nullptr;
    TOthelloBoard& board = GetBoard();
    board.OnNullMove = nullptr;
    board.OnMove = nullptr;
    board.OnCapture = nullptr;
}

// ---- Position access ----------------------------------------------------------------------

int TOthello::GetPieceCount(TPlayer player) {
    if (player == plFirst)
        return GetBoard().WhiteCount();
    if (player == plSecond)
        return GetBoard().BlackCount();
    return 0;
}

bool TOthello::PlayMove(TOthelloMove move) {
    // Legality is tested first, so a refused move opens no bracket and raises no board event.
    return IsLegalMove(move) && PlayInMoveBracket([&] { return GetBoard().PlayMove(move); });
}

bool TOthello::MustPlayNullMove() {
    const TMoveList& moves = GetMoves();
    // The count is tested first: when neither side can move the list is empty and has no entry 0
    // to read.
    return moves.Count() == 1 && moves[0].IsNull();
}

bool TOthello::SelectMoveIndex(int index) {
    const TMoveList& moves = GetMoves();
    if (index < 0 || index >= moves.Count())
        return false;
    // The move goes by value, so a later rebuild of the list cannot change it under SelectMove.
    return SelectMove(moves[index]);
}

bool TOthello::SelectMove(TOthelloMove move) {
    return SelectLegalMove(*this, move);
}

// ---- Squares and paths ----------------------------------------------------------------------

bool TOthello::SquareToPosition(int square, int& pos) const {
    int row = 0, col = 0;
    // Writes pos only on success; both conversions must accept the square.
    return GetSquareRowCol(square, row, col) && RowColToPosition(row, col, pos);
}

int TOthello::PositionToSquare(int pos) const {
    int row = 0, col = 0;
    PositionToRowCol(pos, row, col);
    return GetSquareIndex(row, col);
}

void TOthello::MoveToPath(TOthelloMove move, TMovementPath& path) const {
    // Always one entry, also for a pass, which has no square of its own and is written as -1.
    path.assign(1, move.IsNull() ? -1 : PositionToSquare(move.Pos));
}

// The reverse of MoveToPath; high is the index of the last step, -1 for an empty path. An empty
// path, or one square that is no position, reads as a pass, so true does not mean legal: callers
// that play or complete a path still ask IsLegalMove.
bool TOthello::PathToMove(const TMovementPath& path, int high, TOthelloMove& move) const {
    if (high > 0)
        return false;
    int pos = 0;
    if (high == 0 && SquareToPosition(path[0], pos))
        move = TOthelloMove::Placement(pos);
    else
        move = TOthelloMove::Pass();
    return true;
}

// ---- The framework's questions ------------------------------------------------------------

bool TOthello::IsCompleteMove(const TMovementPath& path, int high) {
    TOthelloMove move;
    return PathToMove(path, high, move) && IsLegalMove(move);
}

// An Othello move has one step.
bool TOthello::IsValidStep(const TMovementPath& path, int high) {
    return IsCompleteMove(path, high);
}

bool TOthello::PlayPath(const TMovementPath& path, int high) {
    TOthelloMove move;
    return PathToMove(path, high, move) && PlayMove(move);
}

// There is nothing to complete: the path is a move or it is not.
bool TOthello::CompletePath(TMovementPath& path) {
    // An empty path gives high = -1 and so reads as a pass: it is complete exactly when a pass is
    // legal.
    return IsCompleteMove(path, static_cast<int>(path.size()) - 1);
}

void TOthello::GetSquareLabel(int square, std::string& text) {
    text.clear();
    int pos = 0;
    if (!SquareToPosition(square, pos))
        return;
    // A placement's index in the move list is also the index of its score. Occupied squares and
    // illegal placements are not in the list and keep the empty text.
    const int index = GetMoves().IndexOf(TOthelloMove::Placement(pos));
    if (index >= 0)
        text = FormatMoveScore(GetMoveScore(index));
}

void TOthello::SetSquarePiece(int square, int piece) {
    int pos = 0;
    if (!SquareToPosition(square, pos))
        return;
    // Picture numbers differ from piece values: picture 0 is Black (value 2), picture 1 is White
    // (value 1), and any other number empties the square. GetSquarePiece maps back, with -1 for
    // empty.
    SetPiece(pos, piece == 0 ? pvBlack : piece == 1 ? pvWhite : pvEmpty);
}

int TOthello::GetSquarePiece(int square) {
    int pos = 0;
    if (!SquareToPosition(square, pos))
        return -1;
    switch (GetPiece(pos)) {
    case pvBlack:
        return 0;
    case pvWhite:
        return 1;
    default:
        return -1;
    }
}

// The scores change with every position, so a square that shows one is always redrawn.
uint8_t TOthello::GetSquareState(int square) {
    uint8_t state = TGameBoardControl::GetSquareState(square);
    if (PositionScoreDisplay() != slNone)
        state |= ssAlwaysRedraw;
    return state;
}

bool TOthello::IsDarkSquareDrawn(int) {
    return true;
}

bool TOthello::CanSelectSquare(int square) {
    int pos = 0;
    // Besides the base control's own conditions, the square must be a legal placement now; a pass
    // has no square to select.
    return TGameBoardControl::CanSelectSquare(square) && SquareToPosition(square, pos) &&
           GetMoves().ContainsPosition(pos);
}

// A path of several squares (only a damaged file holds one) does not convert to a move.
std::string TOthello::RecordText(const TGameHistoryRec& rec) const {
    TOthelloMove move;
    if (!PathToMove(rec.Path, static_cast<int>(rec.Path.size()) - 1, move))
        return "??";
    return MoveToStr(move);
}

// Joins the steps of one turn with commas and ends with "->" while the turn is still open. An
// unknown move gives an empty text.
std::string TOthello::GetMoveText(TPlayer player, int moveNo) {
    const TGameHistoryRec* rec = FindMoveRec(player, moveNo);
    if (rec == nullptr)
        return {};
    const TGameHistory& history = GameHistory();
    int index = history.IndexOf(rec);
    std::string result;
    if (index < 0) {
        // The move in progress, after the parts of its turn already recorded.
        result = RecordText(*rec) + (rec->TurnEnded ? "" : "->");
        // Walks back to the record that ended the previous turn, putting each earlier step in
        // front: F5 recorded as open and C4 in progress give "F5,C4->".
        for (int i = history.Count() - 1; i >= 0 && !history[i].TurnEnded; --i)
            result = RecordText(history[i]) + "," + result;
        return result;
    }
    // Walks forward from the found record to the one that ends its turn, or to the last record if
    // none does: D3 open, then E3 ending the turn, give "D3,E3".
    while (index != history.Count() - 1 && !rec->TurnEnded) {
        result += RecordText(*rec) + ",";
        rec = &history[++index];
    }
    return result + RecordText(*rec) + (rec->TurnEnded ? "" : "->");
}

// ---- Events -------------------------------------------------------------------------------

void TOthello::DoSquareClick(int square, bool& handled) {
    int pos = 0;
    if (SquareToPosition(square, pos))
        DoPositionClick(pos, handled);
    else
        handled = true;
    TGameBoardControl::DoSquareClick(square, handled);
}

void TOthello::DoSquareInfoTip(int square, std::string& infoTip) {
    int pos = 0;
    if (SquareToPosition(square, pos))
        DoPositionInfoTip(pos, infoTip);
    TGameBoardControl::DoSquareInfoTip(square, infoTip);
}

void TOthello::DoSquareResize() {
    // Built-in strips depend on the square size, a bitmap of the user's does not. The pictures are
    // updated before the base control reacts to the new size.
    if (!piecesBitmap_.HasGraphic())
        UpdatePiecesImages();
    TGameBoardControl::DoSquareResize();
}

void TOthello::DoPositionClick(int pos, bool& handled) {
    if (OnPositionClick)
        OnPositionClick(this, pos, handled);
}

void TOthello::DoPositionInfoTip(int pos, std::string& infoTip) {
    if (OnPositionInfoTip)
        OnPositionInfoTip(this, pos, infoTip);
}

void TOthello::DoNullMove() {
    if (OnNullMove)
        OnNullMove(this);
}

void TOthello::DoMove(int pos) {
    if (OnMove)
        OnMove(this, pos);
}

void TOthello::DoCapture(int pos) {
    if (OnCapture)
        OnCapture(this, pos);
}

void TOthello::BoardMove(int pos) {
    DoMove(pos);
    // The control's event comes first, so its handler runs before the step is passed on.
    MovePath(TMovementPath{PositionToSquare(pos)}, 0);
}

void TOthello::BoardNullMove() {
    DoNullMove();
    MovePath(TMovementPath{-1}, 0);
}

void TOthello::BoardCapture(int pos) {
    DoCapture(pos);
}

void TOthello::PiecesBitmapChange() {
    if (piecesNotify_)
        UpdatePiecesImages();
}

// ---- Disc pictures ------------------------------------------------------------------------

bool TOthello::UpdatePiecesImages() {
    if (piecesBitmap_.HasGraphic()) {
        // No strip has size 0, so once the bitmap is removed the next call loads a strip whatever
        // the square size.
        piecesSize_ = 0;
        // Keeps a change raised by the bitmap during SetPieceImages from entering this method
        // again; the second lambda switches the notification back on.
        piecesNotify_ = false;
        WithFinally([&] { SetPieceImages(piecesBitmap_.Graphic(), 1, 2); },
                    [this] { piecesNotify_ = true; });
        return true;
    }
    const int n = OthelloPiecesSizeFor(SquareSize());
    if (n == piecesSize_)
        return false;
    const QString name = QString::fromLatin1(pictures::kOthelloPiecesPrefix) + QString::number(n) +
                         pictures::kPiecesSuffix;
    const QImage strip(name);
    if (strip.isNull())
        throw EResNotFound("OTHELLO_PIECES" + std::to_string(n));
    SetPieceImages(strip, 1, 2);
    // Stored only after the strip is in place: if loading throws, the old size remains and the
    // next call tries again.
    piecesSize_ = n;
    return true;
}

} // namespace othello
