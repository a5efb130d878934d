#pragma once
// Flipstone's texts, size, colours and pictures in the shared dialogs.
#include "apps/dialogs/DialogTexts.h"

inline constexpr TDialogTexts FlipstoneDialogTexts{
    .VersionFormat = "v%1",
    .AboutHeight = 277,
    .TitleTopColor = 0x30a040,
    .TitleBottomColor = 0x0c4818,
    .Player2Won = "Black Player Won!",
    .PictureFolder = "flipstone/",
};
