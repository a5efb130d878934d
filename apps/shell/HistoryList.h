#pragma once
// The history list of the main window: one row per move number, the first mover's move in
// the first column. Updated in place, so it neither flickers nor loses its scroll position,
// and only where it changed, so a change costs no more in a long game than in a short one.
#include <QColor>
#include <QFont>
#include <cstdint>

#include "apps/shell/HistorySource.h"
#include "apps/shell/ProgramProfile.h"

class QTreeWidget;

class THistoryList {
public:
    explicit THistoryList(QTreeWidget& list) : list_(list) {}

    // Brings the rows up to date with game, swaps the player columns when the first mover
    // changed (firstPlayer follows it) and colours moves after the current history position
    // grey.
    void Update(IHistorySource& game, const TProgramTexts& texts, bool showTimes,
                TPlayer& firstPlayer);

private:
    QTreeWidget& list_;
    // What the rows were written from at the last update.
    bool written_ = false;
    const IHistorySource* source_ = nullptr;
    uint64_t revision_ = 0;
    bool showTimes_ = false;
    TPlayer first_ = plNobody;
    QFont font_;
    QColor normal_, grey_;
    int moveNumber_ = 0, firstNext_ = 0, secondNext_ = 0;
    // The rows before it were all written then; it had no move of the first mover.
    int end_ = 1;
};
