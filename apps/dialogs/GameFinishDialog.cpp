/*
 * Builds a modal dialog that reports how a game ended and asks whether to start another. The
 * constructor stacks three hidden pictures on the same spot and leaves the result label empty.
 * ShowResult then fills the label and reveals one picture, and Execute does both on a dialog that
 * lives for a single call. ShowResult hides nothing again, so one dialog object takes one result.
 */
#include "apps/dialogs/GameFinishDialog.h"

#include <QLabel>

#include "apps/dialogs/DialogTexts.h"

TGameFinishDialog::TGameFinishDialog()
    : TDialogBase(QStringLiteral("The game is finished"), {290, 110}) {
    const QSize pictureSize(64, 64);
    HumanWon = AddPicture(QStringLiteral("HumanWon"), DialogPicture(QStringLiteral("HumanWon")),
                          {8, 8}, pictureSize);
    ComputerWon = AddPicture(QStringLiteral("ComputerWon"),
                             DialogPicture(QStringLiteral("ComputerWon")), {8, 8}, pictureSize);
    Finish = AddPicture(QStringLiteral("Finish"), DialogPicture(QStringLiteral("Finish")), {8, 8},
                        pictureSize);
    for (QLabel* picture : {HumanWon, ComputerWon, Finish})
        picture->hide();
    Description1 = AddLabel(QStringLiteral("Description1"), QString(), {84, 16, 198, 16});
    AddLabel(QStringLiteral("Description2"), QStringLiteral("Do you want to start a new match?"),
             {84, 40, 198, 16});
    AddButton(QStringLiteral("btnYes"), QStringLiteral("&Yes"), {126, 77, 75, 25}, mrYes, true);
    AddButton(QStringLiteral("btnNo"), QStringLiteral("&No"), {207, 77, 75, 25}, mrNo, false, true);
}

void TGameFinishDialog::ShowResult(uint8_t winner, uint8_t computerPlayer) {
    // The personal wording needs exactly one computer side and a real winner. With computerPlayer
    // 2, winner 1 congratulates the user; with computerPlayer 3 the same winner falls through to
    // "White Player Won!".
    const bool againstComputer =
        (computerPlayer == 1 || computerPlayer == 2) && (winner == 1 || winner == 2);
    QLabel* picture = Finish;
    if (againstComputer && winner == computerPlayer) {
        Description1->setText(QStringLiteral("Sorry, you lost!"));
        picture = ComputerWon;
    } else if (againstComputer) {
        Description1->setText(QStringLiteral("Congratulations, you won!"));
        picture = HumanWon;
    } else if (winner == 1) {
        Description1->setText(QStringLiteral("White Player Won!"));
    } else if (winner == 2) {
        // Player 2's colour depends on the program using the dialog, so this line comes from its
        // text table.
        Description1->setText(QString::fromLatin1(DialogTexts().Player2Won));
    } else {
        Description1->setText(QStringLiteral("The game is draw!"));
    }
    picture->show();
}

bool TGameFinishDialog::Execute(uint8_t winner, uint8_t computerPlayer) {
    TGameFinishDialog dialog;
    dialog.ShowResult(winner, computerPlayer);
    // Any result other than mrYes counts as no.
    return dialog.ShowModal() == mrYes;
}
