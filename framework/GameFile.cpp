#include "framework/GameFile.h"

#include "framework/GameHistory.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Stream.h"

std::u16string GameFileHeader(const std::string& title) {
    std::u16string header;
    for (char ch : title + GameFileTag)
        header.push_back(static_cast<char16_t>(static_cast<unsigned char>(ch)));
    return header;
}

void WriteGameFileHeader(TStream& stream, const std::string& title, TGameProgram program) {
    WriteString(GameFileHeader(title), stream, GameFileCharWidth(program));
}

void ReadGameFileHeader(TStream& stream, const std::string& title, TGameProgram program) {
    if (ReadString(stream, GameFileCharWidth(program)) != GameFileHeader(title))
        throw EInvalidGameFile(title);
}

void SaveGameFile(TStream& stream, const std::string& title, TGameProgram program,
                  TGameHistory& history) {
    WriteGameFileHeader(stream, title, program);
    history.SaveToStream(stream);
}

void LoadGameFile(TStream& stream, const std::string& title, TGameProgram program,
                  TGameHistory& history) {
    ReadGameFileHeader(stream, title, program);
    history.LoadFromStream(stream);
}
