#pragma once
// Shown when a game has ended: who won, and whether to start a new match.
#include <cstdint>

#include "apps/dialogs/DialogBase.h"

class TGameFinishDialog : public TDialogBase {
public:
    // winner: 0 nobody, 1 player 1, 2 player 2; computerPlayer: the board's set of computer
    // sides (0 none, 1, 2, 3 both). True when the user chose Yes.
    static bool Execute(uint8_t winner, uint8_t computerPlayer);

    TGameFinishDialog();
    // Sets the result text and shows the one matching picture.
    void ShowResult(uint8_t winner, uint8_t computerPlayer);

    QLabel* HumanWon;
    QLabel* ComputerWon;
    QLabel* Finish;
    QLabel* Description1;
};
