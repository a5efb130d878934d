/*
 * Appends finished games to a log file and runs the steps that follow a game's end. The log goes
 * beside the program first and into a fallback folder if that file cannot be opened. Failures
 * travel as exceptions up to RunGameEnded, which passes them to its caller's report step.
 */
#include "apps/shell/GameLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/Exceptions.h"

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

} // namespace

std::string LogFileNameFor(const std::string& programPath) {
    std::filesystem::path path(programPath);
    path.replace_extension(".log");
    return path.string();
}

void AppendGameLog(const std::string& fileName, const std::string& record) {
    // Binary append: the line ends in CR LF whatever the platform's text mode does.
    std::FILE* file = std::fopen(fileName.c_str(), "ab");
    if (!file)
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + Reason(errno));
    const std::string line = record + "\r\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // Saved at once because fclose may overwrite errno.
    const int writeError = errno;
    // fwrite may only fill the buffer, so a full disk can first show when fclose flushes it. The
    // file is closed even after a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        throw EWriteError("Cannot write file \"" + fileName + "\". " +
                          Reason(written ? errno : writeError));
}

std::string AppendGameLogWithFallback(const std::string& programPath,
                                      const std::string& fallbackFolder,
                                      const std::string& record) {
    const std::string beside = LogFileNameFor(programPath);
    // Only a failed open leads to the fallback. A write error goes to the caller, as part of the
    // record may already be in the file.
    try {
        AppendGameLog(beside, record);
        return beside;
    } catch (const EFOpenError&) {
        if (fallbackFolder.empty())
            throw;
    }
    std::error_code ignored; // a folder that cannot be made shows as the open error below
    std::filesystem::create_directories(fallbackFolder, ignored);
    // Keeps the log's file name and changes only the folder.
    const std::string other =
        (std::filesystem::path(fallbackFolder) / std::filesystem::path(beside).filename()).string();
    AppendGameLog(other, record);
    return other;
}

void RunGameEnded(const TGameEndSteps& steps) {
    try {
        // Whatever this step throws is caught, so the question below is still asked. An exception
        // from reportError itself would leave the function and skip it.
        steps.appendLog();
    } catch (...) {
        steps.reportError(std::current_exception());
    }
    if (steps.askNewMatch())
        steps.startNewGame();
}
