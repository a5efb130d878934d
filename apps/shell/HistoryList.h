#pragma once
// The history list of the main window: one row per move number, the first mover's move in
// the first column. A model over the game that the list view asks for the rows it draws, so
// a game of any length costs the list no more than the rows on the screen.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include "apps/shell/HistorySource.h"
#include "apps/shell/ProgramProfile.h"

class QTreeView;

class THistoryList final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Becomes view's model; captions are those of the "Turn" column and of the two move
    // columns, the first mover's first.
    THistoryList(QTreeView& view, const QString (&captions)[3]);

    // Takes up game's moves as they stand (the rows read game from now on, until the next
    // update), swaps the player columns when the first mover changed, greys moves after the
    // current history position and scrolls the current row into view.
    void Update(IHistorySource& game, const TProgramTexts& texts, bool showTimes);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString CellText(int row, int column) const;
    bool IsGrey(int row, int column) const;

    QTreeView& view_;
    QString captions_[3];
    // What the rows show, as of the last update.
    IHistorySource* game_ = nullptr;
    const TProgramTexts* texts_ = nullptr;
    bool showTimes_ = false;
    // The player whose moves fill the first move column, as the captions stand.
    TPlayer first_ = plSecond;
    int rows_ = 0;
    int moveNumber_ = 0, firstNext_ = 0, secondNext_ = 0;
    QFont font_;
    QColor normal_, grey_;
};
