#pragma once
// The game file: a header string naming the program, then the history's stream form.
#include <string>

#include "framework/BoardMessages.h"
#include "framework/Primitives.h"

class TStream;
class TGameHistory;

// Hopstone writes the header in 8-bit characters, Flipstone in UTF-16 code units.
constexpr TCharWidth GameFileCharWidth(TGameProgram program) {
    return program == TGameProgram::Hopstone ? TCharWidth::cw8Bit : TCharWidth::cwUtf16;
}

// title + "[3]" (title taken as 8-bit characters).
std::u16string GameFileHeader(const std::string& title);

void WriteGameFileHeader(TStream& stream, const std::string& title, TGameProgram program);
// Raises EInvalidGameFile unless the stream starts with exactly this program's header.
void ReadGameFileHeader(TStream& stream, const std::string& title, TGameProgram program);

// Header and history, for a whole game file in a stream.
void SaveGameFile(TStream& stream, const std::string& title, TGameProgram program,
                  TGameHistory& history);
// Checks the header, then loads the history; on any error the history is left as it was.
void LoadGameFile(TStream& stream, const std::string& title, TGameProgram program,
                  TGameHistory& history);
