#pragma once
// Flipstone's main window: the shared window with the Othello board, its piece counter,
// its "No Move" button for a pass, its move sounds and its full-screen colours.
#include "apps/flipstone/Profile.h"
#include "apps/shell/MainFormBase.h"
#include "games/othello/control/Othello.h"

class QLabel;
class QPushButton;

class TMainForm : public TMainFormBase {
    Q_OBJECT
public:
    // Creates the window (FormCreate: memory limit, hooks, settings). An error reading the
    // settings is reported and the window goes on with the values it has.
    explicit TMainForm(QWidget* parent = nullptr);

    // The board control.
    othello::TOthello& Game() { return *othello_; }

    void UpdatePiecesCount(uint32_t blackCount, uint32_t whiteCount);
    // The move sounds, while "Enable Sounds" is ticked; a new sound stops the one playing.
    void GameMove();
    void GameNullMove();

protected:
    TGameBoardControl* CreateGame(QWidget* host) override;
    void BindProgramEvents() override;
    std::unique_ptr<TSharedSettings> NewSettings() override;
    void FullScreenColours(bool entering) override;
    QWidget* CreateTimePanelButton() override;
    QPushButton* PassButton() override { return btnNoMove_; }
    void IdleExtras() override;
    void PlaceBoardExtras() override;
    void BindExtraCommands() override;

private:
    void GameBoardChange();
    void btnNoMoveClick();

    othello::TOthello* othello_ = nullptr;
    QLabel* piecesCount_ = nullptr;
    QPushButton* btnNoMove_ = nullptr;
};
