#include "apps/shell/HistoryList.h"

#include <QBrush>
#include <QTreeView>
#include <utility>

#include "apps/shell/DisplayTexts.h"

namespace {

// The rows: the first mover's moves that have a text, up to one more than the recorded pairs
// (a move still in progress shows too). Those moves begin in order, so the texts run unbroken
// from move 1 and the last one is found by halving.
int RowCount(IHistorySource& game, TPlayer first) {
    int low = 0;                               // moves 1 .. low have a text
    int high = game.GetHistoryMoveCount() + 1; // moves after high have none
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (game.GetMoveText(first, middle).empty())
            high = middle - 1;
        else
            low = middle;
    }
    return low;
}

} // namespace

THistoryList::THistoryList(QTreeView& view, const QString (&captions)[3]) : view_(view) {
    for (int column = 0; column < 3; ++column)
        captions_[column] = captions[column];
    view.setModel(this);
}

void THistoryList::Update(IHistorySource& game, const TProgramTexts& texts, bool showTimes) {
    const TPlayer first = FirstMoverOf(game);
    if (first != first_) {
        first_ = first;
        std::swap(captions_[1], captions_[2]);
        emit headerDataChanged(Qt::Horizontal, 1, 2);
    }

    game_ = &game;
    texts_ = &texts;
    showTimes_ = showTimes;
    moveNumber_ = game.GetMoveNumber();
    firstNext_ = game.GetPlayerMoveNumber(first);
    secondNext_ = game.GetPlayerMoveNumber(Opponent(first));
    // Moves and numbers take the window's regular style in the list's face; the ones after
    // the current history position are grey.
    font_ = view_.font();
    font_.setBold(false);
    normal_ = view_.palette().color(QPalette::Active, QPalette::Text);
    grey_ = view_.palette().color(QPalette::Disabled, QPalette::Text);

    // Rows come and go at the end only; the view keeps its selection and scroll position.
    const int rows = RowCount(game, first);
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (moveNumber_ >= 1 && rows_ >= moveNumber_)
        view_.scrollTo(index(moveNumber_ - 1, 0));

    // Any row may read otherwise now. The view is the model's one client and reads the rows
    // out of sight afresh when they come into it; told of every row, it would look at each.
    if (rows_ > 0) {
        const QModelIndex top = view_.indexAt(QPoint(0, 0));
        const QModelIndex bottom = view_.indexAt(QPoint(0, view_.viewport()->height() - 1));
        const int topRow = top.isValid() ? top.row() : 0;
        const int bottomRow = bottom.isValid() ? bottom.row() : rows_ - 1;
        if (topRow <= bottomRow)
            emit dataChanged(index(topRow, 0), index(bottomRow, 2));
    }
    view_.viewport()->update();
}

int THistoryList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int THistoryList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QString THistoryList::CellText(int row, int column) const {
    const int moveNo = row + 1;
    if (column == 0)
        return QString::number(moveNo);
    const TPlayer player = column == 1 ? first_ : Opponent(first_);
    const std::string text = game_->GetMoveText(player, moveNo);
    const uint32_t time = showTimes_ && !text.empty() ? game_->GetMoveTime(player, moveNo) : 0;
    return QString::fromStdString(HistoryCellText(*texts_, text, time, showTimes_));
}

bool THistoryList::IsGrey(int row, int column) const {
    const int moveNo = row + 1;
    if (column == 0)
        return moveNo > moveNumber_;
    return moveNo >= (column == 1 ? firstNext_ : secondNext_);
}

QVariant THistoryList::data(const QModelIndex& index, int role) const {
    if (!game_ || !index.isValid() || index.row() >= rows_ || index.column() >= 3)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::ForegroundRole:
        return QBrush(IsGrey(index.row(), index.column()) ? grey_ : normal_);
    case Qt::FontRole:
        return font_;
    default:
        return {};
    }
}

QVariant THistoryList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 3)
        return {};
    return captions_[section];
}
