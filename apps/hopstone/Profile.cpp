/*
 * Supplies the values that turn the shared window into Hopstone: texts, sizes, setup pieces,
 * menus, extra commands and the record's header function. MakeProfile fills one profile from the
 * default texts and the program's constants, and HopstoneProfile hands out that single object. The
 * six extra actions are only described here; the main window binds what they do. Their names link
 * the action list, the menus and the BindCommand calls, so a renamed command must change in all
 * three.
 */
#include "apps/hopstone/Profile.h"

#include "apps/hopstone/DialogTexts.h"
#include "apps/hopstone/HelpAddresses.h"
#include "games/checkers/CheckersBoard.h"
#include "tools/pictures/ResourceNames.h"

using namespace checkers;

namespace {

// "WHITE:", "BLACK:" (Red won) or "NOT FINISHED:"; a Checkers game has no draw.
std::string GameRecordHeader(IGameRecordSource& game) {
    // The winner is asked for only after the game is over; a running game goes straight to the
    // last line.
    if (game.IsGameOver()) {
        if (game.GetWinner() == plFirst)
            return "WHITE:";
        if (game.GetWinner() == plSecond)
            return "BLACK:";
    }
    return "NOT FINISHED:";
}

TProgramProfile MakeProfile() {
    // Only the texts that differ for Checkers are assigned; the others, and the level depths such
    // as EasyDepth, keep their defaults.
    TProgramTexts texts;
    texts.Player2Turn = "Red player's turn...";
    texts.Player2Won = "Red player won!";
    texts.TimeFirst = true;
    using enum TTickStyle;
    // The members must stay in the order TProgramProfile declares them, as designated initialisers
    // require. SuggestDepth is computed from texts, so the texts have to be complete by now: an
    // easy depth of 4, for example, would give 5. Its cast is needed because the sum is at least
    // an int and braces reject the narrowing. The setup bar's images use 0 to 3 for the pieces, 4
    // and 5 for the turn and 6 for clearing the board; TurnIconImages names the turn pair in the
    // opposite order.
    return {
        .Title = ApplicationTitle,
        .GameName = "Checkers",
        .Player2Name = "Red",
        .ResourcePrefix = pictures::kHopstonePrefix,
        .FileFilter = "Checkers Game (*.ckr);;All Files (*)",
        .FileExtension = "ckr",
        .RulesAddress = RulesPageAddress,
        .HomePageAddress = HomePageAddress,
        .Texts = texts,
        .Dialogs = HopstoneDialogTexts,
        .SquareSizes = {SmallSquareSize, MediumSquareSize, LargeSquareSize},
        // One ply deeper than the easy level, whatever the level.
        .SuggestDepth = static_cast<uint8_t>(texts.EasyDepth + 1),
        .TimePanelWidth = 111,
        .ThinkIconFirst = true,
        .HistoryPanelWidth = 262,
        .TimeLabelWidth = 105,
        .HistoryColumns = {42, 100, 100},
        .SetupBar = {.width = 150,
                     .buttonWidth = 140,
                     .clearBoardImage = 6,
                     .pieces = {{"btnBlackSimple", "Red Simple Piece", 0, pvRedMan},
                                {"btnBlackKing", "Red King Piece", 1, pvRedKing},
                                {"btnWhiteSimple", "White Simple Piece", 2, pvWhiteMan},
                                {"btnWhiteKing", "White King Piece", 3, pvWhiteKing}},
                     .turnImages = {4, 5}},
        .TurnIconImages = {5, 4},
        .SaveQueryBeforeFullScreen = true,
        .ControlMenu = {{"ControlPause"},
                        {"ControlResume"},
                        {MenuSeparator},
                        {"ControlAutoCompleteSelection"},
                        {"ControlAutoPlaySelection"},
                        {MenuSeparator},
                        {"ControlListPositionMoves"},
                        {MenuSeparator},
                        {"ControlEnableSounds"}},
        .ViewMenu = {{"ViewToolbar"},
                     {MenuSeparator},
                     BoardSizeMenu(),
                     BoardAngleMenu(),
                     {"ViewInvertSquares"},
                     {MenuSeparator},
                     {"ViewCoordinates"},
                     {"ViewSelectablePositions"},
                     {MenuSeparator},
                     {"ViewAnimationMoves"},
                     {MenuSeparator},
                     {"ViewFullScreen"}},
        .RecordHeader = GameRecordHeader,
        .ExtraActions =
            {
                {"ViewInvertSquares", "View", "Invert Squares", {}, "", -1, Check, false},
                {"ViewCoordinates", "View", "Show Coordinates", {}, "", -1, Check, false},
                {"ViewAnimationMoves", "View", "Animate Moves", {}, "", -1, Check, false},
                {"ControlAutoCompleteSelection",
                 "Control",
                 "Auto Complete Selection",
                 {},
                 "",
                 -1,
                 Check,
                 false},
                {"ControlAutoPlaySelection",
                 "Control",
                 "Auto Play Selection",
                 {},
                 "",
                 -1,
                 Check,
                 false},
                {"ControlListPositionMoves",
                 "Control",
                 "List Possible Moves of Position",
                 {},
                 "",
                 -1,
                 Check,
                 false},
            },
    };
}

} // namespace

const TProgramProfile& HopstoneProfile() {
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. Later calls return the same object, so callers may keep the reference.
    static const TProgramProfile profile = MakeProfile();
    return profile;
}
