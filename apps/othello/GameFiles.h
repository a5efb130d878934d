#pragma once
// Saving and loading the game on a board control: to a game file (header and history) and,
// around board setup, to a memory stream (the history alone). The board control does not
// carry these operations yet; the window reaches them here, through the control's public
// history, position, pause and mode.
#include <string>

class TGameBoardControl;
class TStream;

// Writes the history at the stream's position; clears the modified mark once it is written.
void SaveGameToStream(TGameBoardControl& game, TStream& stream);

// Reads a history and shows its position; nothing plays meanwhile. A damaged stream leaves
// the earlier game, its modified mark and its pause state as they were, and raises. A
// position with nobody to move puts the board into setup mode.
void LoadGameFromStream(TGameBoardControl& game, TStream& stream);

// Through a temporary file renamed over fileName, so a failed save keeps the earlier file;
// the modified mark is cleared only when the file is in place.
void SaveGameToFile(TGameBoardControl& game, const std::string& fileName, const std::string& title);

// Raises EInvalidGameFile ("Invalid <title> File") before anything changes when the file is
// not a game file of the program called title.
void LoadGameFromFile(TGameBoardControl& game, const std::string& fileName, const std::string& title);
