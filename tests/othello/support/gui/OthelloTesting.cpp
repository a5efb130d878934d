#include "tests/othello/support/gui/OthelloTesting.h"

#include <QApplication>

namespace {
int argc = 1;
char arg0[] = "othello-test";
char* argv[] = {arg0, nullptr};
} // namespace

void EnsureOthelloApplication() {
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

void DeliverOthelloMessages() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

std::unique_ptr<TOthello> MakeShownOthello(int squareSize) {
    EnsureOthelloApplication();
    auto game = std::make_unique<TOthello>();
    game->SetSquareSize(squareSize);
    game->show();
    DeliverOthelloMessages();
    return game;
}

void PlayFrom(TOthello& game, const std::string& text, TPlayer turn) {
    game.SetBoardMode(gbmSetup);
    game.SetComputerPlayer(0);
    game.SetBoardAsText(text);
    game.SetTurn(turn);
    game.SetBoardMode(gbmPlay);
    DeliverOthelloMessages();
}

void StartNewGame(TOthello& game, uint8_t computerPlayer) {
    game.SetBoardMode(gbmSetup);
    game.SetComputerPlayer(computerPlayer);
    game.Board().Reset();
    game.SetBoardMode(gbmPlay);
    DeliverOthelloMessages();
}

QPoint SquareCenter(TOthello& game, int square) {
    const TRect r = game.GetSquareRect(square);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}
