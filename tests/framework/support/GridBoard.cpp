/*
 * Plays the grid game on 64 cells numbered row * 8 + column. Edits to the cells clear movesValid_,
 * and Moves() rebuilds the cached list when next asked, so the move count, the game state and
 * FindMove rest on the same list. MakeMove plays on a watched board with its notifications, while
 * CopyAndPlay loads another board's position and plays one move without them. Both go through
 * Step, which tells whether the same side moves on; the turn may change only after it.
 */
#include "tests/framework/support/GridBoard.h"

#include "framework/PositionTable.h"
#include "platform/core/Finally.h"
#include "platform/core/Stream.h"

namespace {

// One key for each cell and player, 64 * 2 = 128, filled on the first call. A function-local
// static is initialised once even when several threads ask together.
const uint64_t* HashKeys() {
    static const auto keys = [] {
        std::array<uint64_t, 128> k{};
        InitHashKeys(k.data(), static_cast<int>(k.size()));
        return k;
    }();
    return keys.data();
}

// Mixed in when player 2 is to move, so that equal cells with different sides to move get
// different keys.
constexpr int64_t SideKey = 0x5DEECE66DLL;

// Runs body with the board's change notification held; it fires once at the end.
template <typename Body> void Bracketed(TGameBoard& board, Body&& body) {
    board.BeginUpdate();
    WithFinally([&] { body(); }, [&] { board.EndUpdate(); });
}

} // namespace

TGridBoard::TGridBoard() {
    turn_ = plSecond;
}

void TGridBoard::SetCell(int square, uint8_t player) {
    // A square off the board or an unchanged cell is ignored, which keeps the cached moves and
    // sends no notification.
    if (square < 0 || square >= 64 || cells_[static_cast<size_t>(square)] == player)
        return;
    cells_[static_cast<size_t>(square)] = player;
    movesValid_ = false;
    Changed();
}

// Lists side's steps in ascending square order, whoever is to move. That fixed order gives a move
// index its meaning between Moves() and MakeMove or CopyAndPlay.
void TGridBoard::Generate(std::vector<TGridMove>& moves, TPlayer side) const {
    moves.clear();
    for (int square = 0; square < 64; ++square) {
        if (cells_[static_cast<size_t>(square)] != side)
            continue;
        const int row = square / 8;
        const int col = square % 8;
        // Up, right, down, left, with -1 for a step off the board. The column tests stop wrapping:
        // square 7 is in column 7, so square + 1 = 8, the start of the next row, is not its
        // neighbour.
        const int targets[4] = {row > 0 ? square - 8 : -1, col < 7 ? square + 1 : -1,
                                row < 7 ? square + 8 : -1, col > 0 ? square - 1 : -1};
        for (int target : targets)
            if (target >= 0 && cells_[static_cast<size_t>(target)] == 0)
                moves.push_back({square, target});
    }
}

const std::vector<TGridMove>& TGridBoard::Moves() {
    // A reached goal ends the game, so the list is empty and holds no pass either.
    if (!movesValid_ && GoalReached()) {
        moves_.clear();
        movesValid_ = true;
    }
    if (!movesValid_) {
        Generate(moves_, turn_);
        // After the first part of a two-part move only the same man may go on.
        if (continuing_ >= 0)
            std::erase_if(moves_,
                          [this](const TGridMove& move) { return move.From != continuing_; });
        // The pass is offered only when the other side still has a step. With both sides blocked
        // the list stays empty, which GetGameState reads as a draw.
        if (moves_.empty() && (turn_ == plFirst || turn_ == plSecond)) {
            std::vector<TGridMove> other;
            Generate(other, Opponent(turn_));
            if (!other.empty())
                moves_.push_back({-1, -1});
        }
        movesValid_ = true;
    }
    return moves_;
}

// The result indexes the current Moves() list, so it holds only until the position changes. For
// the pass, to is ignored.
int TGridBoard::FindMove(int from, int to) {
    const auto& moves = Moves();
    for (size_t i = 0; i < moves.size(); ++i)
        if (moves[i].From == from && (from < 0 || moves[i].To == to))
            return static_cast<int>(i);
    return -1;
}

TGameState TGridBoard::GetGameState() {
    // Tested before the move count, because Moves() is also empty once the goal is reached and the
    // win would pass for a draw.
    if (GoalReached())
        return Cell(GoalCell) == plFirst ? gsFirstWon : gsSecondWon;
    return GetMoveCount() != 0 || turn_ == plNobody ? gsPlaying : gsDraw;
}

std::string TGridBoard::GetAsText() {
    std::string text;
    for (uint8_t cell : cells_)
        text += cell == 1 ? 'x' : cell == 2 ? 'o' : '.';
    return text;
}

// Text shorter than 64 characters leaves the remaining cells empty, and characters beyond 64 are
// ignored. The side to move is kept.
void TGridBoard::SetAsText(const std::string& value) {
    for (size_t i = 0; i < cells_.size(); ++i) {
        const char c = i < value.size() ? value[i] : '.';
        cells_[i] = c == 'x' ? 1 : c == 'o' ? 2 : 0;
    }
    continuing_ = -1;
    movesValid_ = false;
    Changed();
}

// A man's key sits at square * 2 + player - 1: player 2 on square 3 uses key 7. Empty cells add
// nothing.
int64_t TGridBoard::GetHashKey() {
    uint64_t key = 0;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i] != 0)
            key ^= HashKeys()[i * 2 + cells_[i] - 1];
    // With no man continuing the factor is 0 and the key is unchanged. Otherwise the same cells in
    // mid-turn, where fewer moves are legal, hash differently.
    key ^= static_cast<uint64_t>(continuing_ + 1) * 0x9E3779B97F4A7C15ULL;
    return static_cast<int64_t>(key) ^ (turn_ == plSecond ? SideKey : 0);
}

int TGridBoard::Evaluate() {
    // Advancement towards the other side, from the side to move's view.
    int score = 0;
    // Player 1 climbs towards row 0 and player 2 descends towards row 7. On row 5 a man of player
    // 1 adds 7 - 5 = 2 and one of player 2 subtracts 5; the start position scores 0.
    for (int square = 0; square < 64; ++square) {
        const uint8_t cell = cells_[static_cast<size_t>(square)];
        if (cell == 1)
            score += 7 - square / 8;
        else if (cell == 2)
            score -= square / 8;
    }
    return turn_ == plFirst ? score : -score;
}

TPositionTable& TGridBoard::GetPositionTable() {
    // One table serves all grid boards, so the copies a search plays on share its entries.
    static TPositionTable table;
    return table;
}

void TGridBoard::Apply(const TGridMove& move) {
    // The pass has From -1 and moves no man.
    if (move.From >= 0) {
        cells_[static_cast<size_t>(move.To)] = cells_[static_cast<size_t>(move.From)];
        cells_[static_cast<size_t>(move.From)] = 0;
    }
    movesValid_ = false;
}

bool TGridBoard::Step(const TGridMove& move) {
    Apply(move);
    // Cleared first, so that an earlier first part does not outlast the step that completes it.
    continuing_ = -1;
    if (move.From >= 0 && move.To == RelayCell) {
        std::vector<TGridMove> steps;
        // Relies on turn_ still naming the mover. The cell just left is empty again, so a step
        // back counts as a way to go on.
        Generate(steps, turn_);
        for (const TGridMove& next : steps)
            if (next.From == move.To)
                continuing_ = move.To;
    }
    return continuing_ >= 0;
}

void TGridBoard::CopyAndPlay(TGameBoard& source, int index) {
    if (FailSearches)
        throw Exception("Search failed");
    auto& grid = static_cast<TGridBoard&>(source);
    cells_ = grid.cells_;
    turn_ = grid.turn_;
    continuing_ = grid.continuing_;
    RelayCell = grid.RelayCell;
    GoalCell = grid.GoalCell;
    // The index refers to the source's list, so the source is asked; at() throws std::out_of_range
    // for an index outside it.
    const TGridMove move = grid.Moves().at(static_cast<size_t>(index));
    if (!Step(move))
        turn_ = Opponent(turn_);
    movesValid_ = false;
}

void TGridBoard::SaveToStream(TStream& stream) {
    TGameBoard::SaveToStream(stream);
    stream.WriteBuffer(cells_.data(), static_cast<int64_t>(cells_.size()));
    // No continuing man, -1, is stored as 0xFF, which LoadFromStream turns back.
    stream.WriteU8(static_cast<uint8_t>(continuing_));
}

void TGridBoard::LoadFromStream(TStream& stream) {
    const uint8_t turn = stream.ReadU8();
    std::array<uint8_t, 64> cells{};
    stream.ReadBuffer(cells.data(), static_cast<int64_t>(cells.size()));
    const uint8_t continuing = stream.ReadU8();
    // All input is read into locals and checked before a member is assigned, so a rejected
    // position leaves the board as it was.
    if (turn > plSecond || (continuing != 0xFF && continuing >= cells.size()))
        throw EReadError("Invalid position");
    for (uint8_t cell : cells)
        if (cell > 2)
            throw EReadError("Invalid position");
    turn_ = turn;
    cells_ = cells;
    continuing_ = continuing == 0xFF ? -1 : continuing;
    movesValid_ = false;
    Changed();
}

void TGridBoard::Describe(std::string& boardText, std::string& movesText) {
    boardText = GetAsText();
    movesText.clear();
}

void TGridBoard::Reset() {
    Bracketed(*this, [this] {
        cells_.fill(0);
        continuing_ = -1;
        // Squares 0 to 7 form the top row and 56 to 63 the bottom row.
        for (int col = 0; col < 8; ++col) {
            cells_[static_cast<size_t>(col)] = 2;
            cells_[static_cast<size_t>(56 + col)] = 1;
        }
        movesValid_ = false;
        Changed();
        SetTurn(plSecond);
    });
}

bool TGridBoard::MakeMove(int index) {
    if (index < 0 || index >= GetMoveCount())
        return false;
    // A copy, because the step makes the cached list stale and a later Moves() call rebuilds it in
    // place.
    const TGridMove move = Moves()[static_cast<size_t>(index)];
    if (OnStep)
        OnStep(this, move);
    // The cells and the turn change under one held notification, so listeners do not see the man
    // moved with the old side still to move.
    Bracketed(*this, [&] {
        const bool movesOn = Step(move);
        Changed();
        if (!movesOn)
            NextTurn();
    });
    return true;
}
