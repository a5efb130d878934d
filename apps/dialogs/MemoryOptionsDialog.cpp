/*
 * Lets the user edit a memory limit in megabytes. The constructor lays out the controls and caps
 * the number field at the machine's physical memory; Execute loads the caller's value, runs the
 * dialog and writes back only on OK.
 */
#include "apps/dialogs/MemoryOptionsDialog.h"

#include <QLabel>
#include <QSpinBox>

#include "apps/dialogs/NumberField.h"
#include "platform/gui/MemoryStatus.h"

TMemoryOptionsDialog::TMemoryOptionsDialog()
    : TDialogBase(QStringLiteral("Memory Options"), {273, 174}) {
    AddPicture(QStringLiteral("IconMemory"), DialogPicture(QStringLiteral("IconMemory")), {8, 8});
    AddLabel(QStringLiteral("Description1"),
             QStringLiteral(
                 "Here you can set the maximum amount of memory, which the program can use.  "
                 "By providing more memory, the program will find moves of the computer faster."),
             {48, 8, 217, 70}, true);
    QLabel* label =
        AddLabel(QStringLiteral("MaxLabel"), QStringLiteral("&Maximum Amount:"), {48, 92, 96, 15});
    Max = AddNumberField(this, QStringLiteral("Max"), {146, 88, 72, 21});
    // The buddy link makes the label's Alt+M shortcut move the focus to the number field.
    label->setBuddy(Max);
    AddLabel(QStringLiteral("MaxMB"), QStringLiteral("MB"), {224, 92, 30, 15});
    AddBevel(QStringLiteral("Bevel2"), {8, 126, 257, 2});
    // The 32-bit memory status keeps MB * 1048576 within 32 bits.
    Max->setMaximum(static_cast<int>(TotalPhysicalMemory() / 1048576u));
    AddButton(QStringLiteral("btnYes"), QStringLiteral("OK"), {109, 141, 75, 25}, mrOk, true);
    AddButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), {190, 141, 75, 25}, mrCancel,
              false, true);
}

bool TMemoryOptionsDialog::Execute(int& mb) {
    TMemoryOptionsDialog dialog;
    // setValue clamps to the field's range, so OK can return a different amount even if the user
    // typed nothing.
    dialog.Max->setValue(mb);
    if (dialog.ShowModal() != mrOk)
        return false;
    mb = dialog.Max->value();
    return true;
}
