/*
 * Supplies the values that turn the shared window into Flipstone: texts, sizes, images, menus and
 * the function that writes a record's header. MakeProfile starts from the default texts, changes
 * those that differ for Othello and puts them into one profile. FlipstoneProfile hands out that
 * single object, which the main window passes to its base class. GameRecordHeader is stored in the
 * profile as a callback, so it works only from the game it is given.
 */
#include "apps/flipstone/Profile.h"

#include <cstdio>

#include "apps/flipstone/DialogTexts.h"
#include "apps/flipstone/HelpAddresses.h"
#include "games/othello/OthelloBoard.h"
#include "tools/pictures/ResourceNames.h"

using namespace othello;

namespace {

// "WHITE (33-31):", "BLACK (40-09):", "DRAW  (32-32):" or "NOT FINISHED:".
std::string GameRecordHeader(IGameRecordSource& game) {
    // The winner and the final counts are read only once the game is over; until then the header
    // carries no numbers.
    if (!game.IsGameOver())
        return "NOT FINISHED:";
    const int white = static_cast<int>(game.GetPieceCount(plFirst));
    const int black = static_cast<int>(game.GetPieceCount(plSecond));
    char text[64];
    // The winner's count comes first; a draw lists Black's first.
    switch (game.GetWinner()) {
    case plFirst:
        // The precision in %2.2d pads with a zero: 9 discs are printed as 09, so a win by 55 to 9
        // reads "WHITE (55-09):".
        std::snprintf(text, sizeof text, "WHITE (%2.2d-%2.2d):", white, black);
        break;
    case plSecond:
        std::snprintf(text, sizeof text, "BLACK (%2.2d-%2.2d):", black, white);
        break;
    // Any winner value other than the two players counts as a draw.
    default:
        std::snprintf(text, sizeof text, "DRAW  (%2.2d-%2.2d):", black, white);
        break;
    }
    return text;
}

TProgramProfile MakeProfile() {
    // Texts not assigned below keep the defaults of TProgramTexts.
    TProgramTexts texts;
    texts.Player2Turn = "Black player's turn...";
    texts.Player2Won = "Black player won!";
    texts.Draw = "Game is draw!";
    // Designated initialisers must follow the order in which TProgramProfile declares its members,
    // so a new entry cannot go just anywhere. ExtraActions is empty because the menus here name no
    // command that this program adds itself.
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
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the windows that hold it.
    static const TProgramProfile profile = MakeProfile();
    return profile;
}
