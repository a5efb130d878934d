#pragma once
// The custom skill level: how many plies the computer searches.
#include "apps/dialogs/DialogBase.h"

class QSpinBox;

class TSearchDepthDialog : public TDialogBase {
public:
    // Shows depth (kept within 1..64); on OK stores the chosen depth and returns true.
    // Otherwise depth is left as passed, even when it was out of range.
    static bool Execute(int& depth);

    TSearchDepthDialog();
    QSpinBox* SearchDepth;
};
