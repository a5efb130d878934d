#pragma once
// The history list of the main window: one row per move number, the first mover's move in
// the first column. Updated in place, so it neither flickers nor loses its scroll position.
#include "apps/shell/HistorySource.h"
#include "apps/shell/ProgramProfile.h"

class QTreeWidget;

// Rebuilds the rows, swaps the player columns when the first mover changed (firstPlayer
// follows it) and colours moves after the current history position grey.
void UpdateHistoryList(QTreeWidget& list, IHistorySource& game, const TProgramTexts& texts,
                       bool showTimes, TPlayer& firstPlayer);
