#pragma once
// Flipstone's string resources: the texts of the main window that name players, results,
// levels and modes. Clock formats, separators and record headers are fixed texts and live
// with the code that uses them.

enum class TTextId {
    BlackTurn,
    WhiteTurn,
    BlackWon,
    WhiteWon,
    GameDraw,
    Human,
    Computer,
    PlayersFormat,
    BoardSetup,
    Easy,
    Medium,
    Difficult,
    PiecesCountFormat,
};

const char* LoadText(TTextId id);
