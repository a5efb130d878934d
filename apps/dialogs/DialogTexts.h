#pragma once
// What the shared dialogs show in each program's own way: a few texts, the About box's height
// and title colours, and the folder of the program's own pictures. Each program hands its
// table over (through its profile) before it shows a dialog; the dialogs never ask which
// program runs. Plain values, so that the programs' Qt-free profiles can hold one.
#include <cstdint>

struct TDialogTexts {
    // The About box's version label: a format, %1 the product version.
    const char* VersionFormat = "Version %1";
    int AboutHeight = 277;
    // The gradient that fills the program's name in the About box, top and bottom (0xRRGGBB).
    uint32_t TitleTopColor = 0x606060;
    uint32_t TitleBottomColor = 0x202020;
    // The finish dialog's result when player 2 won a game that no single human played.
    const char* Player2Won = "Player 2 Won!";
    // Below the dialogs' pictures, the folder ("name/") of the program's own ones.
    const char* PictureFolder = "";
};

// The table every dialog shows from now on.
void SetDialogTexts(const TDialogTexts& texts);
const TDialogTexts& DialogTexts();
