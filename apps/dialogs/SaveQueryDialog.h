#pragma once
// Asked before an unsaved game is discarded.
#include "apps/dialogs/DialogBase.h"

class TSaveQueryDialog : public TDialogBase {
public:
    // mrYes, mrNo, or mrCancel (also for Esc and the close box).
    static int Execute();

    TSaveQueryDialog();
};
