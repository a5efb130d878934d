#include "framework/GameFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/GameHistory.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Stream.h"

std::u16string GameFileHeader(const std::string& title) {
    std::u16string header;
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

void SaveGameFile(TStream& stream, const std::string& title, TCharWidth width,
                  TGameHistory& history) {
    WriteGameFileHeader(stream, title, width);
    history.SaveToStream(stream);
}

void LoadGameFile(TStream& stream, const std::string& title, TCharWidth width,
                  TGameHistory& history) {
    ReadGameFileHeader(stream, title, width);
    history.LoadFromStream(stream);
}

void WriteFileReplacing(const std::string& fileName, const std::function<void(TStream&)>& write) {
    const std::string partName = fileName + ".part";
    try {
        {
            TFileStream file(partName, TFileMode::fmCreate);
            write(file);
            file.Flush();
        }
        if (std::rename(partName.c_str(), fileName.c_str()) != 0)
            throw EWriteError("Cannot write file \"" + fileName + "\". " + std::strerror(errno));
    } catch (const EFOpenError& error) {
        // Name the file the user chose, not the temporary one.
        std::string message = error.what();
        if (auto at = message.find(partName); at != std::string::npos)
            message.replace(at, partName.size(), fileName);
        throw EFOpenError(message);
    } catch (...) {
        std::remove(partName.c_str());
        throw;
    }
}
