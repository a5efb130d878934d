/*
 * Drives a TOthello control through its setters and events on behalf of the tests. The helpers
 * that show the control, set a position or start a game deliver the posted messages before they
 * return, so a test does not see a half-finished step.
 */
#include "tests/othello/support/gui/OthelloTesting.h"

namespace othello::test {

std::unique_ptr<TOthello> MakeShownOthello(int squareSize) {
    auto game = std::make_unique<TOthello>();
    game->SetSquareSize(squareSize);
    game->show();
    DeliverPostedMessages();
    return game;
}

void PlayFrom(TOthello& game, const std::string& text, TPlayer turn) {
    // Play mode comes last, so play starts from the finished position and turn.
    game.SetBoardMode(gbmSetup);
    game.SetComputerPlayer(0);
    game.SetBoardAsText(text);
    game.SetTurn(turn);
    game.SetBoardMode(gbmPlay);
    DeliverPostedMessages();
}

void StartNewGame(TOthello& game, uint8_t computerPlayer) {
    game.SetComputerPlayer(computerPlayer);
    game.NewGame();
    DeliverPostedMessages();
}

const std::vector<std::string>& LogMoveEvents(TOthello& game) {
    // The handlers share ownership of the vector, so the returned reference stays valid while one
    // of them is hooked.
    auto log = std::make_shared<std::vector<std::string>>();
    game.OnMoveBegin = [log](TGameBoardControl*) { log->push_back("begin"); };
    game.OnMove = [log](TOthello*, int pos) { log->push_back("move " + PositionToStr(pos)); };
    game.OnCapture = [log](TOthello*, int pos) { log->push_back("capture " + PositionToStr(pos)); };
    game.OnNullMove = [log](TOthello*) { log->push_back("null"); };
    game.OnMoveEnd = [log](TGameBoardControl*) { log->push_back("end"); };
    return *log;
}

QPoint SquareCenter(TOthello& game, int square) {
    const TRect r = game.GetSquareRect(square);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

} // namespace othello::test
