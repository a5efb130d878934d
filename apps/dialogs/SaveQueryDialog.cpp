/*
 * Asks whether to save the current game before going on. Execute passes the dialog's result code
 * through unchanged instead of reducing it to a bool, because the caller has to tell "don't save"
 * from "cancel". The saving itself is left to the caller.
 */
#include "apps/dialogs/SaveQueryDialog.h"

TSaveQueryDialog::TSaveQueryDialog()
    : TDialogBase(QStringLiteral("Game is not saved"), {307, 101}) {
    AddPicture(QStringLiteral("IconDisk"), DialogPicture(QStringLiteral("IconDisk")), {8, 8});
    AddLabel(QStringLiteral("Description"),
             QStringLiteral("The current game is not saved. Do you want to save it?"),
             {48, 10, 251, 40}, true);
    // Left to right in this order, which is also the tab order.
    AddButton(QStringLiteral("btnYes"), QStringLiteral("&Yes"), {62, 68, 75, 25}, mrYes, true);
    AddButton(QStringLiteral("btnNo"), QStringLiteral("&No"), {143, 68, 75, 25}, mrNo);
    AddButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), {224, 68, 75, 25}, mrCancel,
              false, true);
}

int TSaveQueryDialog::Execute() {
    TSaveQueryDialog dialog;
    return dialog.ShowModal();
}
