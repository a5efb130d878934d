/*
 * Turns plain values about the game into the strings shown around the board, and a tick count into
 * an animation frame. The wording comes from LoadText, and Format fills in the patterns;
 * ComputerName supplies the computer's part of the caption. No state is kept between calls.
 */
#include "apps/othello/DisplayTexts.h"

#include <cstdio>

#include "apps/othello/FormatTime.h"
#include "apps/othello/MainConstants.h"
#include "apps/othello/Texts.h"

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[256];
    // snprintf ends the text within the buffer, so anything beyond 255 characters is cut. The
    // arguments must match the loaded pattern's placeholders in type and order, and strings must
    // be passed as C strings.
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

std::string ComputerName(int searchDepth) {
    const char* computer = LoadText(TTextId::Computer);
    const char* level = searchDepth == EasyDepth        ? LoadText(TTextId::Easy)
                        : searchDepth == MediumDepth    ? LoadText(TTextId::Medium)
                        : searchDepth == DifficultDepth ? LoadText(TTextId::Difficult)
                                                        : nullptr;
    if (level)
        return Format("%s (%s)", computer, level);
    return Format("%s [%u]", computer, static_cast<unsigned>(searchDepth));
}

std::string CaptionText(const std::string& title, bool setupMode, int computerPlayer,
                        int searchDepth) {
    std::string text;
    if (setupMode) {
        text = LoadText(TTextId::BoardSetup);
    } else {
        const std::string human = LoadText(TTextId::Human);
        const std::string computer = ComputerName(searchDepth);
        // Bit 2 stands for Black and bit 1 for White, so the value 3 makes both names the
        // computer's without a case of its own. With 2, Black gets the computer's name and White
        // the human's.
        const std::string& black = (computerPlayer & 2) ? computer : human;
        const std::string& white = (computerPlayer & 1) ? computer : human;
        text = Format(LoadText(TTextId::PlayersFormat), black.c_str(), white.c_str());
    }
    // The title is joined outside Format, so its length does not count against the buffer there.
    return title + " - " + text;
}

std::string StateText(bool gameOver, TPlayer winner, TPlayer turn) {
    if (gameOver) {
        if (winner == plFirst)
            return LoadText(TTextId::WhiteWon);
        if (winner == plSecond)
            return LoadText(TTextId::BlackWon);
        return LoadText(TTextId::GameDraw);
    }
    if (turn == plFirst)
        return LoadText(TTextId::WhiteTurn);
    if (turn == plSecond)
        return LoadText(TTextId::BlackTurn);
    return {};
}

std::string PiecesCountText(uint32_t blackCount, uint32_t whiteCount) {
    return Format(LoadText(TTextId::PiecesCountFormat), blackCount, whiteCount);
}

std::string HistoryCellText(const std::string& moveText, uint32_t moveTime, bool showTimes) {
    if (moveText.empty() || !showTimes)
        return moveText;
    return moveText + "  (" + FormatTime(moveTime, false) + ")";
}

int ThinkFrameIndex(int thinkFrame, int frameCount) {
    // A frame count of zero would divide by zero below, and a negative tick would give a negative
    // remainder.
    if (frameCount <= 0 || thinkFrame < 0)
        return 0;
    int n = thinkFrame % frameCount;
    // The quotient counts completed passes, and odd passes run backward. With 4 frames, tick 5 has
    // remainder 1 in pass 1, giving 4 - 1 - 1 = 2; ticks 3 and 4 both give frame 3.
    if ((thinkFrame / frameCount) % 2 == 1)
        n = frameCount - n - 1;
    return n;
}
