/*
 * Keeps a Checkers position as three piece masks and derives the rest from them on demand: the
 * move list, a count of simple moves, and the child positions for the search. Edits end in
 * Changed, which drops what was derived, except inside MoveStep, where the list is narrowed to the
 * continuations of the hop instead. MakeMove leads through PlayMove and PlayStep to MoveStep, and
 * the turn passes when the narrowed list is empty. Edits do not keep the hash key up to date, so
 * BeginSearch has to run before children are made for a search.
 */
#include "games/checkers/CheckersBoard.h"

#include <bit>
#include <cassert>

#include "framework/AlphaBeta.h"
#include "framework/PositionTable.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Finally.h"
#include "platform/core/Stream.h"

namespace checkers {

namespace checkers_detail {
uint64_t HashKeyTable[HashKeyCount];
} // namespace checkers_detail

namespace {

using checkers_detail::HashKeyTable;
using checkers_detail::KeyOf;

// The unit's initialisation: the keys first, then the one position table of the game.
// Every position's constructor touches it, so it has run before any position exists.
struct TCheckersUnit {
    std::unique_ptr<TPositionTable> PositionTable;
    TCheckersUnit() {
        InitHashKeys(HashKeyTable, HashKeyCount);
        PositionTable = std::make_unique<TPositionTable>();
    }
};

// A local static is built on the first call, so a position created during another unit's static
// initialisation still finds the keys filled.
TCheckersUnit& Unit() {
    static TCheckersUnit unit;
    return unit;
}

uint32_t ReadLE32(const uint8_t* bytes) {
    // Each byte is widened before its shift, so a last byte of 0x80 cannot overflow a signed int.
    // Bytes 01 02 00 00 give 1 + 512 = 513.
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

[[noreturn]] void RaiseDamaged(const std::string& what) {
    throw EReadError("Invalid Checkers position: " + what);
}

} // namespace

const uint64_t* CheckersHashKeys() {
    // Fills the table first; a caller that has created no position would otherwise read zeros.
    Unit();
    return HashKeyTable;
}

TCheckersBoard::TCheckersBoard() {
    Unit();
}

uint8_t TCheckersBoard::GetPiece(TPosition pos) const {
    const uint32_t bit = PositionBit(pos);
    const uint8_t king = (pieces_.Kings & bit) != 0 ? 4 : 0;
    if ((pieces_.RedPieces & bit) != 0)
        return static_cast<uint8_t>(pvRedMan + king);
    if ((pieces_.WhitePieces & bit) != 0)
        return static_cast<uint8_t>(pvWhiteMan + king);
    return pvEmpty;
}

void TCheckersBoard::SetPiece(TPosition pos, uint8_t value) {
    // Writing the same value back is no change: it keeps the cached lists and signals nothing.
    if (GetPiece(pos) == value)
        return;
    const uint32_t bit = PositionBit(pos);
    // All three masks are cleared first, so a white man replacing a red king leaves neither the
    // red bit nor the king bit behind.
    pieces_.RedPieces &= ~bit;
    pieces_.WhitePieces &= ~bit;
    pieces_.Kings &= ~bit;
    if (value == pvRedMan || value == pvRedKing)
        pieces_.RedPieces |= bit;
    else if (value == pvWhiteMan || value == pvWhiteKing)
        pieces_.WhitePieces |= bit;
    if (value == pvRedKing || value == pvWhiteKing)
        pieces_.Kings |= bit;
    Changed();
}

uint32_t TCheckersBoard::PendingContinue() const {
    // An edit between the load and the first list (a new game, setup, another side to move)
    // ends the capture in progress, as it does once the list exists.
    const bool loaded = pieces_.RedPieces == pendingPieces_.RedPieces &&
                        pieces_.WhitePieces == pendingPieces_.WhitePieces &&
                        pieces_.Kings == pendingPieces_.Kings && turn_ == pendingTurn_;
    return loaded ? pendingContinue_ : 0;
}

void TCheckersBoard::GenerateMoves() {
    movesValid_ = true;
    assert(PiecesConsistent());
    if (simpleCount_ == UnknownCount)
        moves_.Generate(pieces_, turn_);
    else
        moves_.Generate(pieces_, turn_, simpleCount_ == CaptureCount);
    if (const uint32_t pending = PendingContinue(); pending != 0) {
        moves_.RestrictToSource(static_cast<TPosition>(pending & 0xFF));
        // The list now holds a capture in progress; saving or copying it must say so, or
        // a copy (the search thread's) would list moves that are not legal here.
        continueFrom_ = pending;
    }
    // Used up once the list exists: from here continueFrom_ carries the capture, and Changed
    // clears that.
    pendingContinue_ = 0;
}

void TCheckersBoard::TakeChildren(TCheckersBoard& parent) {
    // The parent's cache is given up before the swaps, which leave this position's old lists in
    // it.
    parent.grandchildrenOf_ = -1;
    simpleCount_ = parent.grandchildSimple_;
    // Only a capture list was built ahead. With simple moves just the count is taken over, and the
    // list waits until GetMoves is called.
    if (simpleCount_ == CaptureCount) {
        moves_.Swap(parent.grandchildMoves_);
        movesValid_ = true;
    }
    children_.Swap(parent.grandchildren_);
    childrenValid_ = true;
}

// Needs hashKey_ to match the position, since it is handed on as the base of the children's keys.
// Without captures the children come straight from the masks and the count, otherwise from the
// move list.
void TCheckersBoard::ExpandChildren() {
    grandchildrenOf_ = -1; // they were worked out from the children before
    const auto key = static_cast<uint64_t>(hashKey_);
    // Captures come from the list, which counting them has built already.
    if (!movesValid_ && pendingContinue_ == 0 && SimpleCount() >= 0)
        children_.GenerateSimple(pieces_, turn_, key, simpleCount_);
    else
        children_.Generate(pieces_, turn_, key, GetMoves());
    childrenValid_ = true;
}

void TCheckersBoard::PrefetchFirstGrandchild(const TPositionTable& table, int index) {
    // Fetched before the cache test: building the children resets grandchildrenOf_, so a stale
    // index cannot match.
    const TChildPosition& child = Child(index);
    if (grandchildrenOf_ != index) {
        // The child's moves as a search copy of it lists them.
        const TPlayer mover = Opponent(turn_);
        const int simple = TMoveList::SimpleMoveCount(child.Pieces, mover);
        // The child has no move and so no grandchild; what is cached for another child stays
        // valid.
        if (simple == 0)
            return;
        if (simple > 0) {
            grandchildren_.GenerateSimple(child.Pieces, mover, child.Key, simple);
        } else {
            grandchildMoves_.Generate(child.Pieces, mover, true);
            grandchildren_.Generate(child.Pieces, mover, child.Key, grandchildMoves_);
        }
        grandchildSimple_ = simple > 0 ? simple : CaptureCount;
        grandchildrenOf_ = index;
    }
    const int count = grandchildren_.Count();
    // Prefers the move the table holds for the child. A missing or out-of-range number, such as 9
    // with 7 grandchildren, falls back to index 0.
    const int tableMove = table.StoredMove(static_cast<int64_t>(child.Key));
    table.Prefetch(static_cast<int64_t>(
        grandchildren_[tableMove >= 0 && tableMove < count ? tableMove : 0].Key));
}

int64_t TCheckersBoard::CalcHashKey() const {
    // Indexed by piece value; -1 marks the empty square and the unused values 3 and 4. A red king,
    // value 6, selects hkRedKing.
    static constexpr int kinds[7] = {-1, hkWhiteMan, hkRedMan, -1, -1, hkWhiteKing, hkRedKing};
    uint64_t key = turn_ == plRed ? SideKey : 0;
    for (int pos = 0; pos < PositionCount; ++pos)
        if (int kind = kinds[GetPiece(static_cast<TPosition>(pos))]; kind >= 0)
            key ^= KeyOf(pos, kind);
    return static_cast<int64_t>(key);
}

void TCheckersBoard::Changed() {
    childrenValid_ = false;
    // SetPiece calls this for the squares a hop changes; without the guard the first call would
    // drop the list that MoveStep narrows afterwards.
    if (!inStep_) {
        continueFrom_ = 0;
        movesValid_ = false;
        simpleCount_ = UnknownCount;
    }
    TGameBoard::Changed();
}

void TCheckersBoard::TurnChanged() {
    childrenValid_ = false;
    continueFrom_ = 0;
    movesValid_ = false;
    simpleCount_ = UnknownCount;
    TGameBoard::TurnChanged();
}

std::string TCheckersBoard::GetAsText() {
    static constexpr char letters[8] = {' ', 'w', 'b', ' ', ' ', 'W', 'B', ' '};
    std::string text(PositionCount, ' ');
    for (int pos = 0; pos < PositionCount; ++pos)
        text[static_cast<size_t>(pos)] = letters[GetPiece(static_cast<TPosition>(pos))];
    return text;
}

// Text that is too short, or cut by a zero character, empties the remaining squares: a lone b
// leaves one red man on square 0. The side to move stays as it is.
void TCheckersBoard::SetAsText(const std::string& value) {
    BeginUpdate();
    WithFinally(
        [&] {
            bool ended = false;
            for (int pos = 0; pos < PositionCount; ++pos) {
                char ch = 0;
                if (!ended && static_cast<size_t>(pos) < value.size())
                    ch = value[static_cast<size_t>(pos)];
                ended = ended || ch == '\0';
                uint8_t piece = ch == 'B'   ? pvRedKing
                                : ch == 'W' ? pvWhiteKing
                                : ch == 'b' ? pvRedMan
                                : ch == 'w' ? pvWhiteMan
                                            : pvEmpty;
                SetPiece(static_cast<TPosition>(pos), piece);
            }
        },
        [this] { EndUpdate(); });
}

TPositionTable& TCheckersBoard::GetPositionTable() {
    return *Unit().PositionTable;
}

void TCheckersBoard::BeginSearch() {
    // Edits and played hops leave hashKey_ alone, so the root's key is computed from scratch here;
    // below the root CopyAndPlay takes it from the child.
    hashKey_ = CalcHashKey();
    childrenValid_ = false; // made from the key before
    TGameBoard::BeginSearch();
}

int TCheckersBoard::Search(int depth, uint32_t maxMemory, TAbortFlag* abortFlag) {
    return SearchTree(*this, depth, maxMemory, abortFlag, searchNodes_);
}

void TCheckersBoard::SaveToStream(TStream& stream) {
    // The base part comes first because the load expects the turn in byte 0, with the four words
    // at 1, 5, 9 and 13.
    TGameBoard::SaveToStream(stream);
    stream.WriteU32(pieces_.RedPieces);
    stream.WriteU32(pieces_.WhitePieces);
    stream.WriteU32(pieces_.Kings);
    // A capture in progress that a load brought in is written again, also before its list
    // has been generated.
    stream.WriteU32(continueFrom_ != 0 ? continueFrom_ : PendingContinue());
}

void TCheckersBoard::LoadFromStream(TStream& stream) {
    // The whole image is read and checked before anything changes.
    uint8_t image[CheckersImageSize];
    if (stream.Remaining() < CheckersImageSize)
        RaiseDamaged("the image is shorter than " + std::to_string(CheckersImageSize) + " bytes");
    stream.ReadBuffer(image, CheckersImageSize);
    const TPlayer turn = image[0];
    TPieces pieces{ReadLE32(image + 1), ReadLE32(image + 5), ReadLE32(image + 9)};
    const uint32_t continuation = ReadLE32(image + 13);
    if (turn > plSecond)
        RaiseDamaged("turn " + std::to_string(turn));
    // This test and the next enforce what PiecesConsistent asserts. Red 3 with white 2 fails, as
    // both hold bit 1.
    if ((pieces.RedPieces & pieces.WhitePieces) != 0)
        RaiseDamaged("a square holds both colours");
    if ((pieces.Kings & ~(pieces.RedPieces | pieces.WhitePieces)) != 0)
        RaiseDamaged("a king stands on an empty square");
    if (continuation != 0) {
        // With nobody to move there are no own pieces, so any continuation is refused.
        const uint32_t own = turn == plRed     ? pieces.RedPieces
                             : turn == plWhite ? pieces.WhitePieces
                                               : 0;
        if (continuation >= PositionCount ||
            (own & PositionBit(static_cast<int>(continuation))) == 0)
            RaiseDamaged("the capture in progress names no piece of the side to move");
    }

    BeginUpdate();
    turn_ = turn; // read straight in: a load signals no turn change
    Changed();
    pieces_ = pieces;
    // The capture waits here, with a copy of its pieces and turn, until GenerateMoves applies it.
    // The Changed call below resets continueFrom_, so it could not be kept there.
    pendingContinue_ = continuation;
    pendingPieces_ = pieces;
    pendingTurn_ = turn;
    Changed();
    EndUpdate();
}

void TCheckersBoard::Describe(std::string& boardText, std::string& movesText) {
    static constexpr char letters[8] = {'-', 'w', 'b', '-', '-', 'W', 'B', '-'};
    boardText.clear();
    for (int row = 0; row < 8; ++row) {
        if (row > 0)
            boardText += "\r\n";
        std::string numbers;
        for (int col = 0; col < 8; ++col) {
            TPosition pos;
            // The position is read for dark squares only, as it has no starting value.
            bool dark = RowColToPosition(row, col, pos);
            if (col > 0)
                boardText += ' ';
            boardText += dark ? letters[GetPiece(pos)] : '.';
            numbers += dark ? PositionToStr(pos, true) : std::string("  ");
        }
        boardText += "\t\t" + numbers;
    }
    movesText.clear();
    const TMoveList& moves = GetMoves();
    for (int i = 0; i < moves.Count(); ++i) {
        if (i > 0)
            movesText += "\r\n";
        movesText += std::to_string(i + 1) + ") " + MoveToStr(moves[i], true);
    }
}

void TCheckersBoard::Reset() {
    BeginUpdate();
    WithFinally(
        [&] {
            SetTurn(plRed);
            // Every square is written, so no piece or king of the old position survives.
            for (int pos = 0; pos < PositionCount; ++pos)
                SetPiece(static_cast<TPosition>(pos), pos <= P12   ? pvRedMan
                                                      : pos >= P21 ? pvWhiteMan
                                                                   : pvEmpty);
        },
        [this] { EndUpdate(); });
}

bool TCheckersBoard::MakeMove(int index) {
    // The count may come from the masks alone; the list is built below, and only for a valid
    // index.
    if (index < 0 || index >= GetMoveCount())
        return false;
    TCheckersMove move;
    GetMoves().GetMove(index, move);
    return PlayMove(move);
}

bool TCheckersBoard::PlayMove(const TCheckersMove& move) {
    if (move.Count < 2)
        return false;
    // The hops read from a copy: playing narrows the list the move may have come from.
    const TCheckersMove path = move;
    // A path of three squares makes two hops, and each one narrows the list that the next is
    // checked against.
    for (int i = 0; i + 1 < path.Count && i + 1 < MaxPathLength; ++i)
        if (!PlayStep(path.Square(i), path.Square(i + 1)))
            return false;
    return true;
}

bool TCheckersBoard::PlayStep(TPosition src, TPosition dst) {
    if (!MoveStep(src, dst))
        return false;
    // An empty narrowed list means the hop finished the move; otherwise the same side must go on
    // capturing.
    if (moves_.Count() == 0)
        NextTurn();
    return true;
}

bool TCheckersBoard::MoveStep(TPosition src, TPosition dst) {
    if (src >= PositionCount || dst >= PositionCount || !GetMoves().HasStep(src, dst))
        return false;
    bool promoted = false;
    inStep_ = true;
    WithFinally(
        [&] {
            TPosition jmp;
            // The move events come before the masks change, so a handler still sees the moving
            // piece on its source and the jumped piece in place.
            if (GetJumpedPosition(src, dst, jmp)) {
                DoAttackMove(src, dst, jmp);
                SetPiece(jmp, pvEmpty);
            } else {
                DoSimpleMove(src, dst);
            }
            const uint8_t piece = GetPiece(src);
            // Only a man promotes: a king arriving on the last row takes the final branch and
            // raises no event.
            if (dst <= P04 && piece == pvWhiteMan) {
                SetPiece(dst, pvWhiteKing);
                promoted = true;
            } else if (dst >= P29 && piece == pvRedMan) {
                SetPiece(dst, pvRedKing);
                promoted = true;
            } else {
                SetPiece(dst, piece);
            }
            SetPiece(src, pvEmpty);
            moves_.RestrictToStep(src, dst);
            // The continuations were generated with the whole sequence's captures; the pieces
            // taken so far are gone, and a copy-and-play must not take (and key) them again.
            moves_.MaskCaptured((piece & 3) == plRed ? pieces_.WhitePieces : pieces_.RedPieces);
            continueFrom_ = dst;
            // Signals the whole hop while inStep_ is still set, so the narrowed list is not
            // discarded.
            Changed();
        },
        [this] { inStep_ = false; });
    // The promotion event waits until the hop is complete, so its handler finds the king in place.
    if (promoted)
        DoPromote(dst);
    return true;
}

void TCheckersBoard::DoPromote(TPosition pos) {
    // Calling an empty std::function throws, so each event is tested before it is raised.
    if (OnPromote)
        OnPromote(this, pos);
}

void TCheckersBoard::DoSimpleMove(TPosition srcPos, TPosition dstPos) {
    if (OnSimpleMove)
        OnSimpleMove(this, srcPos, dstPos);
}

void TCheckersBoard::DoAttackMove(TPosition srcPos, TPosition dstPos, TPosition jmpPos) {
    if (OnAttackMove)
        OnAttackMove(this, srcPos, dstPos, jmpPos);
}

} // namespace checkers
