/*
 * Lets the user pick a search depth in a modal dialog. The constructor builds the controls, and
 * Execute sets the range, loads the caller's value and writes it back only on OK.
 */
#include "apps/dialogs/SearchDepthDialog.h"

#include <QLabel>
#include <QSpinBox>

#include "apps/dialogs/NumberField.h"

TSearchDepthDialog::TSearchDepthDialog()
    : TDialogBase(QStringLiteral("Custom Skill Level"), {264, 138}) {
    AddPicture(QStringLiteral("IconComputer"), DialogPicture(QStringLiteral("IconComputer")),
               {8, 8});
    AddLabel(QStringLiteral("Description"),
             QStringLiteral("Please specify how deep the application looks for the best move."),
             {48, 8, 208, 30}, true);
    QLabel* label = AddLabel(QStringLiteral("SearchDepthLabel"), QStringLiteral("&Search Depth:"),
                             {48, 55, 90, 15});
    SearchDepth = AddNumberField(this, QStringLiteral("SearchDepth"), {140, 51, 64, 21});
    label->setBuddy(SearchDepth);
    AddBevel(QStringLiteral("Bevel1"), {8, 91, 248, 2});
    AddButton(QStringLiteral("btnOK"), QStringLiteral("OK"), {100, 105, 75, 25}, mrOk, true);
    AddButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), {181, 105, 75, 25}, mrCancel,
              false, true);
}

bool TSearchDepthDialog::Execute(int& depth) {
    TSearchDepthDialog dialog;
    // Together with the minimum of 1 from AddNumberField this gives the range 1 to 64. A depth of
    // 0 then shows as 1 and 100 shows as 64; without this line QSpinBox's default maximum of 99
    // would apply.
    dialog.SearchDepth->setMaximum(64);
    dialog.SearchDepth->setValue(depth);
    if (dialog.ShowModal() != mrOk)
        return false;
    depth = dialog.SearchDepth->value();
    return true;
}
