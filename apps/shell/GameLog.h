#pragma once
// The game log: one record line per finished game, appended, never read.
#include <exception>
#include <functional>
#include <string>

// The program file's path with its extension replaced by ".log" (added when it has none).
std::string LogFileNameFor(const std::string& programPath);

// Appends the record and CR LF to fileName, creating the file when it is missing. Raises
// EFOpenError when the file cannot be opened and EWriteError when writing or closing fails.
void AppendGameLog(const std::string& fileName, const std::string& record);

// Writes beside the program; where that file cannot be opened (an install folder the user
// may not write), into fallbackFolder, which is created when missing. Returns the file that
// took the record; raises the error of the last place tried when none did.
std::string AppendGameLogWithFallback(const std::string& programPath,
                                      const std::string& fallbackFolder, const std::string& record);

// The end of a game: log first, then the finish dialog, and a new game when the user asks
// for one. A log that cannot be written is reported and the dialog still comes, so the
// finished game is neither lost nor left without its offer.
struct TGameEndSteps {
    std::function<void()> appendLog;
    std::function<void(std::exception_ptr)> reportError;
    std::function<bool()> askNewMatch;
    std::function<void()> startNewGame;
};
void RunGameEnded(const TGameEndSteps& steps);
