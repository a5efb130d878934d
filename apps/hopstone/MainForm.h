#pragma once
// Hopstone's main window: the shared window with the Checkers board, its move sounds, the
// list of possible moves as the board's tip, label sizes that follow the square size, and
// six commands that switch the board's view and selection options.
#include "apps/hopstone/Profile.h"
#include "apps/shell/MainFormBase.h"
#include "games/checkers/control/Checkers.h"

class TMainForm : public TMainFormBase {
    Q_OBJECT
public:
    // Creates the window (FormCreate: memory limit, hooks, settings). An error reading the
    // settings is reported and the window goes on with the values it has.
    explicit TMainForm(QWidget* parent = nullptr);

    // The board control.
    checkers::TCheckers& Game() { return *checkers_; }

    // Returns when the game may be discarded; otherwise raises the silent abort, which ends
    // the command that asked.
    bool QuerySaveGame() override;

    // The board's text colour becomes its complement.
    void InvertTextColour();

protected:
    TGameBoardControl* CreateGame(QWidget* host) override;
    void BindProgramEvents() override;
    std::unique_ptr<TSharedSettings> NewSettings() override;
    void CollectExtraSettings(TSharedSettings& settings) override;
    void ApplyExtraSettings(const TSharedSettings& settings) override;
    void AfterShowCaption() override;
    void BindExtraCommands() override;

private:
    void GameSquareResize();
    void GamePositionInfoTip(checkers::TPosition pos, std::string& infoTip);

    checkers::TCheckers* checkers_ = nullptr;
};
