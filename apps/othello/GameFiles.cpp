#include "apps/othello/GameFiles.h"

#include "framework/GameFile.h"
#include "framework/control/GameBoardControl.h"
#include "platform/core/Stream.h"

namespace {

// The shown position is the one after the records in effect.
void ShowCurrentPosition(TGameBoardControl& game) {
    TGameHistory& history = game.GameHistory();
    game.BeginUpdate();
    try {
        if (history.Current() == 0) {
            game.Board().Assign(history.InitialBoard());
        } else {
            TGameHistoryRec& record = history.GetItem(history.Current() - 1);
            record.Position.SetPosition(0);
            game.Board().LoadFromStream(record.Position);
        }
    } catch (...) {
        game.EndUpdate();
        throw;
    }
    game.EndUpdate();
}

void ReadAndShow(TGameBoardControl& game, TStream& stream) {
    TGameHistory& history = game.GameHistory();
    history.BeginUpdate();
    TMemoryStream backup;
    history.SaveToStream(backup);
    try {
        history.LoadFromStream(stream);
        ShowCurrentPosition(game);
    } catch (...) {
        // The backup was written by this program a moment ago; restoring it cannot meet
        // damage, and the first error is the one to report.
        backup.SetPosition(0);
        history.LoadFromStream(backup);
        ShowCurrentPosition(game);
        history.EndUpdate();
        throw;
    }
    history.EndUpdate();
}

} // namespace

void SaveGameToStream(TGameBoardControl& game, TStream& stream) {
    game.GameHistory().SaveToStream(stream);
    game.SetModified(false);
}

void LoadGameFromStream(TGameBoardControl& game, TStream& stream) {
    const bool paused = game.Paused();
    const bool modified = game.Modified();
    game.SetPaused(true);
    auto finish = [&] {
        if (game.GetTurn() == plNobody)
            game.SetBoardMode(gbmSetup);
        game.SetPaused(paused);
    };
    try {
        ReadAndShow(game, stream);
    } catch (...) {
        // Showing the old position again counts as a change; the mark is what it was.
        game.SetModified(modified);
        finish();
        throw;
    }
    game.SetModified(false);
    finish();
}

void SaveGameToFile(TGameBoardControl& game, const std::string& fileName, const std::string& title) {
    WriteFileReplacing(fileName, [&](TStream& file) {
        WriteGameFileHeader(file, title, game.Program());
        game.GameHistory().SaveToStream(file);
    });
    game.SetModified(false);
}

void LoadGameFromFile(TGameBoardControl& game, const std::string& fileName, const std::string& title) {
    TFileStream file(fileName, TFileMode::fmOpenRead);
    ReadGameFileHeader(file, title, game.Program());
    LoadGameFromStream(game, file);
}
