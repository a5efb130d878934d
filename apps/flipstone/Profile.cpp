#include "apps/flipstone/Profile.h"

#include "apps/flipstone/DialogTexts.h"
#include "apps/flipstone/GameRecord.h"
#include "apps/flipstone/HelpAddresses.h"
#include "apps/flipstone/MainConstants.h"
#include "games/othello/OthelloBoard.h"
#include "tools/pictures/ResourceNames.h"

using namespace othello;

namespace {

TProgramProfile MakeProfile() {
    TProgramTexts texts;
    texts.Player2Turn = "Black player's turn...";
    texts.Player2Won = "Black player won!";
    texts.Draw = "Game is draw!";
    texts.EasyDepth = EasyDepth;
    texts.MediumDepth = MediumDepth;
    texts.DifficultDepth = DifficultDepth;
    return {
        .Title = ApplicationTitle,
        .GameName = "Othello",
        .Player2Name = "Black",
        .ResourcePrefix = pictures::kFlipstonePrefix,
        .FileFilter = "Othello Game (*.oth);;All Files (*)",
        .FileExtension = "oth",
        .RulesAddress = RulesPageAddress,
        .HomePageAddress = HomePageAddress,
        .Texts = texts,
        .Dialogs = FlipstoneDialogTexts,
        .SquareSizes = {SmallSquareSize, MediumSquareSize, LargeSquareSize},
        .SuggestDepth = 255,
        .TimePanelWidth = 151,
        .ThinkIconFirst = false,
        .HistoryPanelWidth = 222,
        .TimeLabelWidth = 0,
        .HistoryColumns = {42, 80, 80},
        // The buttons with the room beside them that Hopstone's bar of the same design has.
        .SetupBar = {.width = 131 + 10,
                     .buttonWidth = 131,
                     .clearBoardImage = 4,
                     .pieces = {{"btnBlackPiece", "Black Piece", 0, pvBlack},
                                {"btnWhitePiece", "White Piece", 1, pvWhite}},
                     .turnImages = {2, 3}},
        .TurnIconImages = {3, 2},
        .SaveQueryBeforeFullScreen = false,
        .ControlMenu = {{"ControlPause"},
                        {"ControlResume"},
                        {MenuSeparator},
                        {"ControlEnableSounds"}},
        .ViewMenu = {{"ViewToolbar"},
                     {MenuSeparator},
                     BoardSizeMenu(),
                     BoardAngleMenu(),
                     {MenuSeparator},
                     {"ViewSelectablePositions"},
                     {MenuSeparator},
                     {"ViewFullScreen"}},
        .RecordHeader = GameRecordHeader,
        .ExtraActions = {},
    };
}

} // namespace

const TProgramProfile& FlipstoneProfile() {
    static const TProgramProfile profile = MakeProfile();
    return profile;
}
