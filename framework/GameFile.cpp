/*
 * Frames a history's stream form with a header. Writer and reader both build that header with
 * GameFileHeader, so a game loads only under the title it was saved with.
 */
#include "framework/GameFile.h"

#include "framework/GameHistory.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Stream.h"

std::u16string GameFileHeader(const std::string& title) {
    std::u16string header;
    // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would widen
    // to 0xFFE9.
    for (char ch : title + GameFileTag)
        header.push_back(static_cast<char16_t>(static_cast<unsigned char>(ch)));
    return header;
}

void WriteGameFileHeader(TStream& stream, const std::string& title, TCharWidth width) {
    WriteString(GameFileHeader(title), stream, width);
}

void ReadGameFileHeader(TStream& stream, const std::string& title, TCharWidth width) {
    if (ReadString(stream, width) != GameFileHeader(title))
        throw EInvalidGameFile(title);
}

std::unique_ptr<TStream> OpenGameFile(const std::string& fileName, const std::string& title) {
    try {
        return std::make_unique<TFileStream>(fileName, TFileMode::fmOpenRead);
    } catch (const ENotRegularFile&) {
        throw EInvalidGameFile(title);
    }
}

void SaveGameFile(TStream& stream, const std::string& title, TCharWidth width,
                  TGameHistory& history) {
    WriteGameFileHeader(stream, title, width);
    history.SaveToStream(stream);
}

void LoadGameFile(TStream& stream, const std::string& title, TCharWidth width,
                  TGameHistory& history) {
    // The check must come first: it moves the stream to where the history begins, and a mismatch
    // throws before the history is touched.
    ReadGameFileHeader(stream, title, width);
    history.LoadFromStream(stream);
}
