#pragma once
// Hopstone's texts, size, colours and pictures in the shared dialogs.
#include "apps/dialogs/DialogTexts.h"

inline constexpr TDialogTexts HopstoneDialogTexts{
    .VersionFormat = "Version %1",
    .AboutHeight = 268,
    .TitleTopColor = 0xd03020,
    .TitleBottomColor = 0x701008,
    .Player2Won = "Red Player Won!",
    .PictureFolder = "hopstone/",
};
