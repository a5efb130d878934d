#pragma once
// The game file: a header string naming the program, then the history's stream form. The
// header's characters are as wide as the control that writes the file says.
#include <memory>
#include <string>

#include "framework/Primitives.h"

class TStream;
class TGameHistory;

// title + "[3]" (title taken as 8-bit characters).
std::u16string GameFileHeader(const std::string& title);

void WriteGameFileHeader(TStream& stream, const std::string& title, TCharWidth width);
// Raises EInvalidGameFile unless the stream starts with exactly this header in this width.
void ReadGameFileHeader(TStream& stream, const std::string& title, TCharWidth width);

// Opens fileName for reading a game. Only a regular file can hold one: a folder, a FIFO or a
// device raises EInvalidGameFile, without waiting on it; a file that cannot be opened raises
// EFOpenError.
std::unique_ptr<TStream> OpenGameFile(const std::string& fileName, const std::string& title);

// Header and history, for a whole game file in a stream.
void SaveGameFile(TStream& stream, const std::string& title, TCharWidth width,
                  TGameHistory& history);
// Checks the header, then loads the history; on any error the history is left as it was.
void LoadGameFile(TStream& stream, const std::string& title, TCharWidth width,
                  TGameHistory& history);
