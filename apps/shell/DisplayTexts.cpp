/*
 * Builds the window's texts from the program's wording and plain state values, keeping nothing
 * between calls. The caption takes its computer name from the same function that words the levels,
 * and the history cells get their times from FormatTime.
 */
#include "apps/shell/DisplayTexts.h"

#include <cstdio>

#include "apps/shell/FormatTime.h"

namespace {

// The result is cut at 255 characters. Arguments go through C varargs, so strings must be passed
// as const char* and match the format.
template <typename... Args> std::string FormatText(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

std::string ComputerName(const TProgramTexts& texts, int searchDepth) {
    // The first match wins if two levels share a depth.
    const char* level = searchDepth == texts.EasyDepth        ? texts.Easy
                        : searchDepth == texts.MediumDepth    ? texts.Medium
                        : searchDepth == texts.DifficultDepth ? texts.Difficult
                                                              : nullptr;
    if (level)
        return FormatText("%s (%s)", texts.Computer, level);
    return FormatText("%s [%u]", texts.Computer, static_cast<unsigned>(searchDepth));
}

std::string CaptionText(const TProgramTexts& texts, const std::string& title, bool setupMode,
                        int computerPlayer, int searchDepth) {
    std::string text;
    if (setupMode) {
        text = texts.BoardSetup;
    } else {
        const std::string human = texts.Human;
        const std::string computer = ComputerName(texts, searchDepth);
        // computerPlayer is a bit mask, bit 1 for player 1 and bit 2 for player 2. With 1 and the
        // format "%s vs. %s" the caption reads "Human vs. Computer (...)", since player 2 is named
        // first.
        const std::string& second = (computerPlayer & 2) ? computer : human;
        const std::string& first = (computerPlayer & 1) ? computer : human;
        text = FormatText(texts.PlayersFormat, second.c_str(), first.c_str());
    }
    return title + " - " + text;
}

std::string StateText(const TProgramTexts& texts, bool gameOver, TPlayer winner, TPlayer turn) {
    if (gameOver) {
        if (winner == plFirst)
            return texts.Player1Won;
        if (winner == plSecond)
            return texts.Player2Won;
        return texts.Draw;
    }
    if (turn == plFirst)
        return texts.Player1Turn;
    if (turn == plSecond)
        return texts.Player2Turn;
    return {};
}

std::string HistoryCellText(const TProgramTexts& texts, const std::string& moveText,
                            uint32_t moveTime, bool showTimes) {
    if (moveText.empty() || !showTimes)
        return moveText;
    // Without hours the minutes run on past 59.
    const std::string time = FormatTime(moveTime, false);
    return texts.TimeFirst ? "(" + time + ") " + moveText : moveText + "  (" + time + ")";
}

int ThinkFrameIndex(int thinkFrame, int frameCount) {
    if (frameCount <= 0 || thinkFrame < 0)
        return 0;
    // Odd passes through the frames run backward. With 4 frames, tick 5 gives n = 1 in pass 1,
    // which is mirrored to 4 - 1 - 1 = 2.
    int n = thinkFrame % frameCount;
    if ((thinkFrame / frameCount) % 2 == 1)
        n = frameCount - n - 1;
    return n;
}
