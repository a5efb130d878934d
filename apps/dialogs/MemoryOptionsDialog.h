#pragma once
// The memory options: how many megabytes the search's position table may take.
#include "apps/dialogs/DialogBase.h"

class QSpinBox;

class TMemoryOptionsDialog : public TDialogBase {
public:
    // Shows mb (kept within 1 .. the physical memory in megabytes); on OK stores the chosen
    // amount and returns true. Otherwise mb is left as passed.
    static bool Execute(int& mb);

    TMemoryOptionsDialog();
    QSpinBox* Max;
};
