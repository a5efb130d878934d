/*
 * Joins a draughts position to a generic board control that knows nothing but square indexes.
 * Squares and paths coming from the control are turned into positions and moves, and the
 * position's move list then decides what may be selected, stepped or played. In the other
 * direction, the position's events come back while a move is played, fire the public handlers and
 * move the piece on the screen hop by hop. Piece images follow the square size unless a custom
 * bitmap is set, and history records are joined into the text of a turn.
 */
#include "games/checkers/control/Checkers.h"

#include <utility>

#include "games/checkers/control/CheckersBehaviour.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Finally.h"
#include "tools/pictures/ResourceNames.h"

namespace checkers {

namespace {

// Turns an inclusive last index into a count: high 2 means three squares, and -1, the last index
// of an empty path, means none.
int SquareCount(int high) {
    return high < 0 ? 0 : high + 1;
}

// Calls an optional handler.
template <typename Event, typename... Args> void Fire(const Event& event, Args&&... args) {
    // Forwarding keeps reference arguments such as handled, accept and infoTip as references, so
    // what a handler writes reaches the caller.
    if (event)
        event(std::forward<Args>(args)...);
}

} // namespace

TCheckers::TCheckers(QWidget* parent)
    : TGameBoardControl(GameBoardClassOf<TCheckersBoard>(), CheckersBoardBehaviour, parent) {
    TCheckersBoard& board = GetBoard();
    // These handlers capture this, so the control must stay where it is in memory, and the
    // destructor has to take them off again.
    board.OnPromote = [this](TCheckersBoard*, TPosition pos) { BoardPromote(pos); };
    board.OnSimpleMove = [this](TCheckersBoard*, TPosition src, TPosition dst) {
        BoardSimpleMove(src, dst);
    };
    board.OnAttackMove = [this](TCheckersBoard*, TPosition src, TPosition dst, TPosition jmp) {
        BoardAttackMove(src, dst, jmp);
    };
    piecesBitmap_.OnChange = [this](TPicture*) { PiecesBitmapChange(); };
    twoDigitsPositions_ = true;
    SetComputerPlayer(plWhite);
    SetSquareDarkColor(0x008000);
    SetSquareDarkSelectColor(0x00FF00);
    SetSquareDarkMarkColor(0x00FF00);
    SetSquareLightColor(0x00AAFFFF);
    SetSquareLightSelectColor(0x0000FF);
    SetSquareLightMarkColor(0x0000FF);
}

TCheckers::~TCheckers() {
    // The threads and the window go first, while the position's handlers still have a target.
    if (HandleAllocated())
        DestroyWnd();
    TCheckersBoard& board = GetBoard();
    // The board is reached through the base class, whose part is destroyed after this one. Without
    // the resets, a late event would call into a control that is already half gone.
    board.OnPromote = nullptr;
    board.OnSimpleMove = nullptr;
    board.OnAttackMove = nullptr;
    piecesBitmap_.OnChange = nullptr;
}

// ---- Position access ---------------------------------------------------------------------

void TCheckers::GetSelectionMove(TCheckersMove& move) {
    const TMovementPath& selection = Selection();
    // PathToMove may fail after it has set Count and filled some squares, so the count is cleared
    // to hand back an empty move and not a partial one.
    if (!PathToMove(selection, static_cast<int>(selection.size()) - 1, move))
        move.Count = 0;
}

bool TCheckers::IsLegalMove(const TCheckersMove& move) {
    // The search begins before the first entry, and a move that is the beginning of a longer one
    // is found too.
    return GetMoves().FindNext(move, -1) >= 0;
}

bool TCheckers::PlayMove(const TCheckersMove& move) {
    // Legality is tested first, so a refused move never opens the move bracket.
    return IsLegalMove(move) && PlayInMoveBracket([&] { return GetBoard().PlayMove(move); });
}

bool TCheckers::SelectMoveIndex(int index) {
    if (index < 0 || index >= GetMoves().Count())
        return false;
    TCheckersMove move;
    GetMoves().GetMove(index, move);
    return SelectMove(move);
}

bool TCheckers::SelectMove(const TCheckersMove& move) {
    return SelectLegalMove(*this, move);
}

// ---- Conversions ---------------------------------------------------------------------------

bool TCheckers::SquareToPosition(int square, TPosition& pos) const {
    int row = 0;
    int col = 0;
    // Two steps, index to row and column, then to a position. When either refuses, the result is
    // false and pos must not be used.
    return GetSquareRowCol(square, row, col) && RowColToPosition(row, col, pos);
}

int TCheckers::PositionToSquare(TPosition pos) const {
    int row = 0;
    int col = 0;
    PositionToRowCol(pos, row, col);
    return GetSquareIndex(row, col);
}

void TCheckers::MoveToPath(const TCheckersMove& move, TMovementPath& path) const {
    // Squares beyond MaxPathLength are dropped, and the path is resized to the number kept.
    const int count = move.Count < MaxPathLength ? move.Count : MaxPathLength;
    path.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        path[static_cast<size_t>(i)] = PositionToSquare(move.Square(i));
}

// Converts path[0] to path[high]. With high 2 the path needs at least three squares; with high -1
// the result is true and the move is empty.
bool TCheckers::PathToMove(const TMovementPath& path, int high, TCheckersMove& move) const {
    const int count = SquareCount(high);
    if (count > MaxPathLength || count > static_cast<int>(path.size()))
        return false;
    // The limit was checked above, before the count is narrowed to 8 bits. Count is set before the
    // squares are converted, so after a false result the move is partly filled and must be
    // ignored.
    move.Count = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        TPosition pos;
        if (!SquareToPosition(path[static_cast<size_t>(i)], pos))
            return false;
        move.Path[i] = pos;
    }
    return true;
}

// ---- The game-facing operations ------------------------------------------------------------

bool TCheckers::IsValidSquare(int square) const {
    return TGameBoardControl::IsValidSquare(square) && IsDarkSquare(square);
}

// Tries the square as the next one of the current selection. With two squares selected, the
// candidate goes into Path[2], Count becomes 3, and the square is accepted if some legal move
// begins with those three.
bool TCheckers::CanSelectSquare(int square) {
    if (!TGameBoardControl::CanSelectSquare(square))
        return false;
    TPosition pos;
    if (!SquareToPosition(square, pos))
        return false;
    const TMovementPath& selection = Selection();
    TCheckersMove move;
    // A selection that is already MaxPathLength long has no room for the extra square written
    // below.
    if (!PathToMove(selection, static_cast<int>(selection.size()) - 1, move) ||
        move.Count >= MaxPathLength)
        return false;
    move.Path[move.Count++] = pos;
    return GetMoves().FindNext(move, -1) >= 0;
}

bool TCheckers::IsValidStep(const TMovementPath& path, int high) {
    TCheckersMove move;
    // A step needs a source and a target, so a single selected square does not count, although it
    // may well begin a legal move.
    return SquareCount(high) >= 2 && PathToMove(path, high, move) && IsLegalMove(move);
}

bool TCheckers::IsCompleteMove(const TMovementPath& path, int high) {
    TCheckersMove move;
    // Contains asks for the whole move, while IsLegalMove would also accept its beginning.
    return PathToMove(path, high, move) && GetMoves().Contains(move);
}

bool TCheckers::PlayPath(const TMovementPath& path, int high) {
    TCheckersMove move;
    return PathToMove(path, high, move) && PlayMove(move);
}

bool TCheckers::CompletePath(TMovementPath& path) {
    TCheckersMove move;
    const int count = static_cast<int>(path.size());
    if (!PathToMove(path, count - 1, move))
        return false;
    // AutoComplete may lengthen the move. The path takes the new length whatever the result, and
    // the squares it already had are left alone: from two squares to four, indexes 2 and 3 are
    // filled in.
    const bool result = GetMoves().AutoComplete(move);
    path.resize(move.Count);
    for (int i = count; i < move.Count; ++i)
        path[static_cast<size_t>(i)] = PositionToSquare(move.Square(i));
    return result;
}

void TCheckers::SetSquarePiece(int square, int piece) {
    TPosition pos;
    if (!SquareToPosition(square, pos))
        return;
    // Indexed by the pc codes, so the order must stay red man, red king, white man, white king, as
    // in the image cells. Any other code, such as -1, empties the square.
    static constexpr uint8_t values[] = {pvRedMan, pvRedKing, pvWhiteMan, pvWhiteKing};
    SetPiece(pos, piece >= 0 && piece < 4 ? values[piece] : pvEmpty);
}

// The reverse of SetSquarePiece. The result -1 stands both for an empty square and for one that
// has no position.
int TCheckers::GetSquarePiece(int square) {
    TPosition pos;
    if (!SquareToPosition(square, pos))
        return -1;
    switch (GetPiece(pos)) {
    case pvRedMan:
        return pcRedMan;
    case pvRedKing:
        return pcRedKing;
    case pvWhiteMan:
        return pcWhiteMan;
    case pvWhiteKing:
        return pcWhiteKing;
    default:
        return -1;
    }
}

void TCheckers::GetSquareLabel(int square, std::string& text) {
    TPosition pos;
    text = SquareToPosition(square, pos) ? PositionToStr(pos, false) : std::string();
}

// ---- Move notation ---------------------------------------------------------------------------

std::string TCheckers::RecordText(const TGameHistoryRec& record, bool full) const {
    TCheckersMove move;
    // A record that is no move (only a damaged file holds one) reads as nothing.
    if (!PathToMove(record.Path, static_cast<int>(record.Path.size()) - 1, move))
        return {};
    // The short form leaves out the last square because the next record of the turn starts there:
    // 11 to 18 followed by 18 to 25 gives 11, then 18 and 25, with 18 named once.
    if (!full && move.Count > 0)
        --move.Count;
    return MoveToStr(move, twoDigitsPositions_);
}

// Builds the text of a whole turn, which may be spread over several records. A trailing arrow
// shows that the turn is still open.
std::string TCheckers::GetMoveText(TPlayer player, int moveNo) {
    const TGameHistoryRec* rec = FindMoveRec(player, moveNo);
    if (!rec)
        return {};
    TGameHistory& history = GameHistory();
    int index = history.IndexOf(rec);
    std::string result;
    // The record found is not in the history list, so the earlier hops of its turn are the open
    // records at the list's end. They are put in front one by one, going back until a record that
    // ended a turn.
    if (index < 0) {
        result = RecordText(*rec, true);
        if (!rec->TurnEnded)
            result += "->";
        for (int i = history.Count() - 1; i >= 0 && !history.GetItem(i).TurnEnded; --i)
            result = RecordText(history.GetItem(i), false) + "-" + result;
        return result;
    }
    // The record is in the list, so the walk goes forward to the one that ends the turn or to the
    // last one there is.
    while (index < history.Count() - 1 && !rec->TurnEnded) {
        result += RecordText(*rec, false) + "-";
        rec = &history.GetItem(++index);
    }
    result += RecordText(*rec, true);
    if (!rec->TurnEnded)
        result += "->";
    return result;
}

// ---- Piece images ----------------------------------------------------------------------------

bool TCheckers::UpdatePiecesImages() {
    if (piecesBitmap_.HasGraphic()) {
        // No built-in strip has size 0, so the next call without a custom bitmap is sure to load
        // one.
        piecesSize_ = 0;
        // The handler is taken off while the picture is cut, as a change raised in that time would
        // come back here through PiecesBitmapChange. It is put back even if the cutting throws.
        auto onChange = std::move(piecesBitmap_.OnChange);
        piecesBitmap_.OnChange = nullptr;
        WithFinally([&] { SetPieceImages(piecesBitmap_.Graphic(), 1, 4); },
                    [&] { piecesBitmap_.OnChange = std::move(onChange); });
        return true;
    }
    const auto s = static_cast<unsigned>(SquareSize());
    // Picks a cell size smaller than the square: 46 to 55 gives 32, so growing a square from 46 to
    // 55 loads nothing new.
    const int n = s < 36 ? 16 : s <= 45 ? 24 : s <= 55 ? 32 : s <= 65 ? 40 : 48;
    if (n == piecesSize_)
        return false;
    const QString name =
        QString("%1%2%3").arg(pictures::kCheckersPiecesPrefix).arg(n).arg(pictures::kPiecesSuffix);
    TBitmap bitmap;
    if (!bitmap.load(name))
        throw EResNotFound("CHECKERS_PIECES" + std::to_string(n));
    SetPieceImages(bitmap, 1, 4);
    // Stored last, so after a failed load the next call tries again.
    piecesSize_ = n;
    return true;
}

void TCheckers::PiecesBitmapChange() {
    // Also serves a cleared bitmap: HasGraphic is then false and the built-in strip returns.
    UpdatePiecesImages();
}

// ---- Event dispatch --------------------------------------------------------------------------

void TCheckers::DoSquareClick(int square, bool& handled) {
    TPosition pos;
    // The position handler runs before the base class, which receives the flag as the handler left
    // it. A square without a position is marked as handled and raises no position event.
    if (SquareToPosition(square, pos))
        DoPositionClick(pos, handled);
    else
        handled = true;
    TGameBoardControl::DoSquareClick(square, handled);
}

void TCheckers::DoSquareInfoTip(int square, std::string& infoTip) {
    TPosition pos;
    if (SquareToPosition(square, pos))
        DoPositionInfoTip(pos, infoTip);
    TGameBoardControl::DoSquareInfoTip(square, infoTip);
}

void TCheckers::DoSquareDragOver(int source, int target, bool& accept) {
    TPosition src;
    TPosition dst;
    // Both ends must be positions, otherwise the drop is refused before the base class is asked.
    if (SquareToPosition(source, src) && SquareToPosition(target, dst))
        DoPositionDragOver(src, dst, accept);
    else
        accept = false;
    TGameBoardControl::DoSquareDragOver(source, target, accept);
}

void TCheckers::DoSquareDragDrop(int source, int target) {
    TPosition src;
    TPosition dst;
    if (SquareToPosition(source, src) && SquareToPosition(target, dst))
        DoPositionDragDrop(src, dst);
    TGameBoardControl::DoSquareDragDrop(source, target);
}

void TCheckers::DoSquareDragStart() {
    DoPositionDragStart();
    TGameBoardControl::DoSquareDragStart();
}

void TCheckers::DoSquareDragEnd() {
    DoPositionDragEnd();
    TGameBoardControl::DoSquareDragEnd();
}

void TCheckers::DoSquareResize() {
    // A custom bitmap is always cut into the same four cells, so a new square size changes nothing
    // for it.
    if (!piecesBitmap_.HasGraphic())
        UpdatePiecesImages();
    TGameBoardControl::DoSquareResize();
}

void TCheckers::DoPositionClick(TPosition pos, bool& handled) {
    Fire(OnPositionClick, this, pos, handled);
}

void TCheckers::DoPositionInfoTip(TPosition pos, std::string& infoTip) {
    Fire(OnPositionInfoTip, this, pos, infoTip);
}

void TCheckers::DoPositionDragOver(TPosition source, TPosition target, bool& accept) {
    Fire(OnPositionDragOver, this, source, target, accept);
}

void TCheckers::DoPositionDragDrop(TPosition source, TPosition target) {
    Fire(OnPositionDragDrop, this, source, target);
}

void TCheckers::DoPositionDragStart() {
    Fire(OnPositionDragStart, this);
}

void TCheckers::DoPositionDragEnd() {
    Fire(OnPositionDragEnd, this);
}

void TCheckers::DoSimpleMove(TPosition srcPos, TPosition dstPos) {
    Fire(OnSimpleMove, this, srcPos, dstPos);
}

void TCheckers::DoAttackMove(TPosition srcPos, TPosition dstPos, TPosition jmpPos) {
    Fire(OnAttackMove, this, srcPos, dstPos, jmpPos);
}

void TCheckers::DoPromote(TPosition pos) {
    Fire(OnPromote, this, pos);
}

void TCheckers::MoveHop(TPosition srcPos, TPosition dstPos) {
    // Two squares, hence the last index 1 passed to MovePath.
    const TMovementPath path{PositionToSquare(srcPos), PositionToSquare(dstPos)};
    MovePath(path, 1);
}

// The public event comes first, then the hop is shown. BoardAttackMove keeps the same order.
void TCheckers::BoardSimpleMove(TPosition srcPos, TPosition dstPos) {
    DoSimpleMove(srcPos, dstPos);
    MoveHop(srcPos, dstPos);
}

void TCheckers::BoardAttackMove(TPosition srcPos, TPosition dstPos, TPosition jmpPos) {
    DoAttackMove(srcPos, dstPos, jmpPos);
    MoveHop(srcPos, dstPos);
}

void TCheckers::BoardPromote(TPosition pos) {
    DoPromote(pos);
}

void LoadSquarePatterns(TCheckers& control) {
    // Qt's JPEG reader decodes them (libjpeg).
    const auto load = [](TPicture& picture, const char* name) {
        // Read into a temporary first, so a failed load leaves the control's picture as it was.
        // Patterns assigned before the failure stay.
        TPicture loaded;
        if (!loaded.LoadFromFile(QString::fromLatin1(name)))
            throw Exception(std::string("Cannot read the picture ") + name);
        picture.Assign(loaded);
    };
    load(control.SquareDarkPattern(), pictures::kCheckersSquareDarkPattern);
    load(control.SquareDarkSelectPattern(), pictures::kCheckersSquareDarkSelectPattern);
    load(control.SquareDarkMarkPattern(), pictures::kCheckersSquareDarkMarkPattern);
    load(control.SquareLightPattern(), pictures::kCheckersSquareLightPattern);
    load(control.SquareLightSelectPattern(), pictures::kCheckersSquareLightSelectPattern);
    load(control.SquareLightMarkPattern(), pictures::kCheckersSquareLightMarkPattern);
}

} // namespace checkers
