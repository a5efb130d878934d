#include "apps/shell/HistoryList.h"

#include <QTreeWidget>
#include <algorithm>

#include "apps/shell/DisplayTexts.h"

namespace {

void SetCell(QTreeWidgetItem& row, int column, const QString& text, const QColor& colour,
             const QFont& font) {
    if (row.text(column) != text)
        row.setText(column, text);
    if (row.foreground(column).color() != colour)
        row.setForeground(column, colour);
    if (row.font(column) != font)
        row.setFont(column, font);
}

} // namespace

void THistoryList::Update(IHistorySource& game, const TProgramTexts& texts, bool showTimes,
                          TPlayer& firstPlayer) {
    const TPlayer first = FirstMoverOf(game);
    const TPlayer second = Opponent(first);
    if (first != firstPlayer) {
        firstPlayer = first;
        QTreeWidgetItem* header = list_.headerItem();
        const QString one = header->text(1);
        header->setText(1, header->text(2));
        header->setText(2, one);
    }

    // Moves and numbers take the window's regular style in the list's face; the ones after
    // the current history position are grey.
    QFont font = list_.font();
    font.setBold(false);
    const QColor normal = list_.palette().color(QPalette::Active, QPalette::Text);
    const QColor grey = list_.palette().color(QPalette::Disabled, QPalette::Text);
    const int moveNumber = game.GetMoveNumber();
    const int firstNext = game.GetPlayerMoveNumber(first);
    const int secondNext = game.GetPlayerMoveNumber(second);
    const int count = game.GetHistoryMoveCount();

    const auto colour = [&](QTreeWidgetItem& row, int i) {
        SetCell(row, 0, QString::number(i), i <= moveNumber ? normal : grey, font);
        SetCell(row, 1, row.text(1), i < firstNext ? normal : grey, font);
        SetCell(row, 2, row.text(2), i < secondNext ? normal : grey, font);
    };
    // Row i from the moves of number i; false, with the row untouched, when the first mover
    // has no such move.
    const auto write = [&](int i) {
        const std::string a = game.GetMoveText(first, i);
        if (a.empty())
            return false;
        const std::string b = game.GetMoveText(second, i);
        if (list_.topLevelItemCount() < i)
            list_.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
        QTreeWidgetItem& row = *list_.topLevelItem(i - 1);
        SetCell(row, 0, QString::number(i), i <= moveNumber ? normal : grey, font);
        SetCell(row, 1,
                QString::fromStdString(
                    HistoryCellText(texts, a, game.GetMoveTime(first, i), showTimes)),
                i < firstNext ? normal : grey, font);
        SetCell(row, 2,
                QString::fromStdString(
                    HistoryCellText(texts, b, game.GetMoveTime(second, i), showTimes)),
                i < secondNext ? normal : grey, font);
        return true;
    };

    // Rows before from show moves whose records stand as they stood at the last update.
    const bool same = written_ && source_ == &game && showTimes == showTimes_ && first == first_ &&
                      font == font_ && normal == normal_ && grey == grey_;
    int from = same ? std::min(end_, game.FirstMoveChangedSince(revision_)) : 1;
    from = std::clamp(from, 1, std::min(count + 1, list_.topLevelItemCount() + 1));
    if (same) {
        // The move in progress shows in the current row, before and now.
        for (int i : {moveNumber_, moveNumber})
            if (i >= 1 && i < from && !write(i))
                from = i;
        // Colours change only between the old and the new current position.
        const auto [low, high] =
            std::minmax({moveNumber_, moveNumber, firstNext_, firstNext, secondNext_, secondNext});
        for (int i = std::max(low, 1); i <= std::min(high, from - 1); ++i)
            colour(*list_.topLevelItem(i - 1), i);
    }
    // One more than the recorded pairs: a move in progress shows too.
    int i = from;
    while (i <= count + 1 && write(i))
        ++i;
    end_ = i;
    while (list_.topLevelItemCount() > count + 1)
        delete list_.takeTopLevelItem(list_.topLevelItemCount() - 1);
    if (list_.topLevelItemCount() == count + 1 && game.GetMoveText(first, count + 1).empty())
        delete list_.takeTopLevelItem(list_.topLevelItemCount() - 1);

    written_ = true;
    source_ = &game;
    revision_ = game.HistoryRevision();
    showTimes_ = showTimes;
    first_ = first;
    font_ = font;
    normal_ = normal;
    grey_ = grey;
    moveNumber_ = moveNumber;
    firstNext_ = firstNext;
    secondNext_ = secondNext;

    if (moveNumber >= 1 && list_.topLevelItemCount() >= moveNumber)
        list_.scrollToItem(list_.topLevelItem(moveNumber - 1));
    list_.viewport()->update();
}
