#include "apps/shell/HistoryList.h"

#include <QTreeWidget>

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

void UpdateHistoryList(QTreeWidget& list, IHistorySource& game, const TProgramTexts& texts,
                       bool showTimes, TPlayer& firstPlayer) {
    const TPlayer first = FirstMoverOf(game);
    const TPlayer second = Opponent(first);
    if (first != firstPlayer) {
        firstPlayer = first;
        QTreeWidgetItem* header = list.headerItem();
        const QString one = header->text(1);
        header->setText(1, header->text(2));
        header->setText(2, one);
    }

    // Moves and numbers take the window's regular style in the list's face; the ones after
    // the current history position are grey.
    QFont font = list.font();
    font.setBold(false);
    const QColor normal = list.palette().color(QPalette::Active, QPalette::Text);
    const QColor grey = list.palette().color(QPalette::Disabled, QPalette::Text);
    const int moveNumber = game.GetMoveNumber();
    const int firstNext = game.GetPlayerMoveNumber(first);
    const int secondNext = game.GetPlayerMoveNumber(second);

    const int count = game.GetHistoryMoveCount();
    // One more than the recorded pairs: a move in progress shows too.
    for (int i = 1; i <= count + 1; ++i) {
        const std::string a = game.GetMoveText(first, i);
        if (a.empty())
            break;
        const std::string b = game.GetMoveText(second, i);
        if (list.topLevelItemCount() < i)
            list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
        QTreeWidgetItem& row = *list.topLevelItem(i - 1);
        SetCell(row, 0, QString::number(i), i <= moveNumber ? normal : grey, font);
        SetCell(row, 1,
                QString::fromStdString(
                    HistoryCellText(texts, a, game.GetMoveTime(first, i), showTimes)),
                i < firstNext ? normal : grey, font);
        SetCell(row, 2,
                QString::fromStdString(
                    HistoryCellText(texts, b, game.GetMoveTime(second, i), showTimes)),
                i < secondNext ? normal : grey, font);
    }
    while (list.topLevelItemCount() > count + 1)
        delete list.takeTopLevelItem(list.topLevelItemCount() - 1);
    if (list.topLevelItemCount() == count + 1 && game.GetMoveText(first, count + 1).empty())
        delete list.takeTopLevelItem(list.topLevelItemCount() - 1);

    if (moveNumber >= 1 && list.topLevelItemCount() >= moveNumber)
        list.scrollToItem(list.topLevelItem(moveNumber - 1));
    list.viewport()->update();
}
