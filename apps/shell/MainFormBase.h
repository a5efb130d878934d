#pragma once
// The main window both programs show: tool bar, state line with its command panels and
// clock, the board's place, the history panel and the board-setup bar, and the one list of
// actions behind the menus, the tool bar and the shortcuts. A program gives its profile and
// its board control and overrides the few operations its window does differently.
// Its implementation is cut by concern into the files the groups below name.
#include <QByteArrayList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/settings/ProgramSettings.h"
#include "apps/shell/BoardSource.h"
#include "apps/shell/HistoryList.h"
#include "apps/shell/HistorySource.h"
#include "apps/shell/ProgramProfile.h"
#include "framework/Primitives.h"
#include "framework/control/GameBoardControl.h"
#include "platform/core/Stream.h"
#include "platform/gui/Actions.h"
#include "platform/gui/Application.h"
#include "platform/gui/FullScreen.h"

class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSoundEffect;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeView;
class QWidget;
class TWindowPlace;

class TMainFormBase : public QMainWindow {
    Q_OBJECT
public:
    // ---- The window's life, settings and full screen: MainFormBase.cpp ----
    ~TMainFormBase() override;

    // The program's arguments after its name, as the system's bytes; the first one names a
    // game file that the first showing opens. Taken from the application when the window is
    // created.
    QByteArrayList CommandLine;

    // The save query when the game is modified; true when the game may be discarded.
    virtual bool QuerySaveGame();
    void SetFullScreen(bool value);
    bool IsFullScreen() const { return fullScreen_; }
    bool DialogPaused() const { return dialogPaused_; }

    // ---- Widgets and their layout: MainFormLayout.cpp ----
    // The window follows its contents: places the tool bar and the side panels and fixes
    // its own size.
    void FitToContents();

    // ---- Commands: MainFormCommands.cpp ----
    // nullptr for an unknown name.
    TAction* Action(const QString& name) const;

    // Shows a file dialog modally; true with the chosen name. Tests replace it.
    std::function<bool(QFileDialog& dialog, QString& fileName)> RunFileDialog;

    // The game saved when board setup began, or none.
    const TMemoryStream* SetupBackup() const { return setupBackup_.get(); }

    // Runs every update rule (each idle pass and before a menu opens).
    void UpdateActions();

    // "Copy to Clipboard": the record of the game on the board, as plain text.
    void CopyGameRecord(IGameRecordSource& game);

    // Where the help commands send the browser; tests replace it.
    std::function<void(const QString& address)> OpenAddress;

    // ---- What the window shows of the game: MainFormDisplay.cpp ----
    // The display of the game on the board; the board's change events call these.
    void UpdateCaption();
    void UpdateStateText();
    void UpdateHistory();
    // The same from given values.
    void UpdateCaption(bool setupMode, int computerPlayer, int searchDepth);
    void UpdateStateText(bool gameOver, TPlayer winner, TPlayer turn);
    void UpdateHistory(IHistorySource& game);
    // The full-screen turn picture of the side to move.
    void UpdateTurnIcon(TPlayer turn);
    // The play arrangement (history panel while wanted) or the setup one (setup bar and its
    // commands, the turn buttons showing the side to move).
    void ArrangeForBoardMode(bool setupMode, TPlayer turn);
    // The suggestion commands stand in the state line while the selection is a move. True
    // when they were just hidden: the state text is due again.
    bool ShowSuggestionCommands(bool selectionIsMove);

    // The clocks, every 250 ms while a game is played.
    void TimerTimer(IHistorySource& game, bool thinking);

    // ---- The game's end and its log: MainFormDisplay.cpp ----
    // The game on the board has ended: its record goes to the log, then the finish dialog
    // asks for a new match. A log that cannot be written is reported and the dialog comes
    // all the same.
    void GameEnded(IGameRecordSource& game, uint8_t computerPlayer);

    // Appends the record beside the program, else in the per-user data folder; returns the
    // file written, raises when neither can be.
    QString WriteGameLog(const std::string& record);
    // The program file the log is named after, and the per-user folder that takes the log
    // where the program's folder cannot.
    QString LogProgramPath;
    QString LogFallbackFolder;

    // ---- Sounds: MainFormSounds.cpp ----
    // Plays a move sound while "Enable Sounds" is ticked.
    void PlayMoveSound(const char* resource);
    void StopSounds();
    // Plays a sound resource, stopping the one playing; tests replace it.
    std::function<void(const QString& resource)> PlaySound;

protected:
    // ---- The window's life, settings and full screen: MainFormBase.cpp ----
    explicit TMainFormBase(const TProgramProfile& profile, QWidget* parent = nullptr);
    // Builds the window and reads the settings. The program's constructor calls it last:
    // the base constructor cannot reach the program's operations.
    void Build();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // ---- What each program does its own way ----
    // Its board control under host, with the values of its window layout.
    virtual TGameBoardControl* CreateGame(QWidget* host) = 0;
    // Binds the board events that are the program's own (moves, sounds, clicks, tips).
    virtual void BindProgramEvents() = 0;
    // The program's settings with their defaults, in its reading order.
    virtual std::unique_ptr<TSharedSettings> NewSettings() = 0;
    // The values beyond the shared ones, from the board and back to it.
    virtual void CollectExtraSettings(TSharedSettings&) {}
    virtual void ApplyExtraSettings(const TSharedSettings&) {}
    // At the first showing, after the caption.
    virtual void AfterShowCaption() {}
    // The board's colours while full screen and back.
    virtual void FullScreenColours(bool /*entering*/) {}
    // A button of the clock panel left of the pause button, in the thinking picture's room;
    // none by default.
    virtual QWidget* CreateTimePanelButton() { return nullptr; }
    // Enter's button when no command panel shows.
    virtual QPushButton* PassButton() { return nullptr; }
    // After the update rules of an idle pass.
    virtual void IdleExtras() {}
    // What the program places on the board after a size change.
    virtual void PlaceBoardExtras() {}
    // The program's own commands (its extra actions, its buttons).
    virtual void BindExtraCommands() {}

    // ---- Widgets and their layout: MainFormLayout.cpp ----
    // The board's place on the window and the board's size: tells the window to follow.
    void GameResize();
    QWidget* TimePanel() const { return timePanel_; }

    // ---- Commands: MainFormCommands.cpp ----
    // Binds the action of that name to its handler and, when given, its update rule; raises
    // for a name that the window's table does not hold. Every command binds through this.
    void BindCommand(const char* name, std::function<void()> execute,
                     std::function<void(TAction&)> update = nullptr);
    // The common update rules: the action is enabled, or ticked, while the test holds.
    static std::function<void(TAction&)> EnabledWhen(std::function<bool()> enabled);
    static std::function<void(TAction&)> TickedWhen(std::function<bool()> ticked);
    // The setup click: places the chosen piece (or empties the square) in setup mode, unless
    // the board is full screen, where it runs its own cycle.
    void GamePositionClick(int pos, bool& handled);

    // ---- What the window shows of the game: MainFormDisplay.cpp ----
    // A board event's handler that runs an operation of the window. Its errors go to the
    // application's report here, so the board still finishes the step that raised the event
    // (a computer's move after its search ends, for one).
    template <typename Form> auto Handler(void (Form::*handler)()) {
        Form* form = static_cast<Form*>(this);
        return [form, handler](auto*...) { Application().Guard([&] { (form->*handler)(); }); };
    }

private:
    // ---- The window's life, settings and full screen: MainFormBase.cpp ----
    // The window's life: creation, the first showing, closing.
    void FormCreate();
    void FormShow();
    void FormClose();
    // The window's closing question, the save query: canClose is false to keep the window
    // open. A save that fails is reported; Cancel keeps the window silently.
    void FormCloseQuery(bool& canClose);
    void LoadSettings();
    void SaveSettings();
    // The shared values as the window and its board have them now.
    void CurrentSettings(TSharedSettings& settings);
    // Another of the program's windows, or this one again, became the active one.
    void ActiveScreenFormChange(QWidget* form);
    // Full screen ends once the activation change being handled now has been handled.
    void LeaveFullScreenLater();
    // Esc leaves full screen; Enter and Esc reach the default and cancel buttons of the
    // panel that shows. True when the key was used.
    bool FormKeyPress(int key);

    // ---- Widgets and their layout: MainFormLayout.cpp ----
    void LoadImages();
    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
    void CreateStateLine();
    void CreateHistoryPanel();
    void CreateSetupBar();
    void AddMenuEntries(QMenu* menu, const std::vector<TMenuEntry>& entries);
    // The clock panel's widgets at their fixed places.
    void PlaceClock();
    void PlaceGame();
    // The board at the size of its square size, as it will size itself once shown.
    void FitGameBeforeItsWindow();
    // Setup-bar toggle groups: at most one piece is down, exactly one turn.
    void PieceButtonClicked(QToolButton* button);
    void TurnButtonClicked(QToolButton* button);

    // ---- Commands: MainFormCommands.cpp ----
    // The action of that name; raises for a name that the window's table does not hold.
    TAction& BoundAction(const char* name) const;

    void BindWindowCommands();
    void BindBoardCommands();

    // After the update rules of an idle pass: the pause and resume buttons show while their
    // commands are enabled.
    void ApplicationEventsIdle();

    // Commands that need no board.
    void ControlEnableSoundsExecute();
    void HistoryShowExecute();
    void HistoryShowUpdate(TAction& action);
    void HistoryShowTimesExecute();
    void ViewToolbarExecute();
    void ViewToolbarUpdate(TAction& action);
    void HelpRulesExecute();
    void HelpHomePageExecute();
    void GameExitExecute();

    // Commands that drive the board control.
    void GameNewExecute();
    void GameOpenExecute();
    void GameSaveExecute();
    void GameSetupBoardExecute();
    void GameSetupBoardUpdate(TAction& action);
    void GameMemoryOptionsExecute();
    void ControlPauseExecute();
    void ControlPauseUpdate(TAction& action);
    void ControlResumeExecute();
    void ControlResumeUpdate(TAction& action);
    void ComputerSuggestExecute();
    void ComputerSuggestUpdate(TAction& action);
    void ComputerPlayNowExecute();
    void ComputerPlayNowUpdate(TAction& action);
    void ComputerPlaysExecute(int computerPlayer); // None, player 2, player 1, Both
    void LevelExecute(int searchDepth);            // Easy, Medium, Difficult
    void LevelCustomExecute();
    void HistoryFirstExecute();
    void HistoryBackwardExecute();
    void HistoryFowardExecute();
    void HistoryLastExecute();
    void HistoryMoveToExecute(TPlayer player); // player 2's / White: Move Here
    void HistoryCopyExecute();
    void HistoryCopyUpdate(TAction& action);
    void BoardSizeExecute(int squareSize);
    void RotateExecute(int angle);
    void ViewSelectablePositionsExecute();
    void ViewFullScreenExecute();
    void HelpAboutExecute();
    void btnPlaySelectionClick();
    void btnClearSelectionClick();
    void btnApplyChangesClick();
    void btnRevertChangesClick();
    void btnClearBoardClick();

    // The row selected in the history list; -1 for none.
    int SelectedHistoryRow() const;
    // Pauses a running game for the dialog; use gets the chosen file name.
    void WithFileDialog(QFileDialog& dialog, const std::function<void(const std::string&)>& use);

    // ---- What the window shows of the game: MainFormDisplay.cpp ----
    void BindGameEvents();
    // The board control's events.
    void GameBoardModeChange();
    void GameHistoryChange();
    void GamePlayingStateChange();
    void GameSelectionChange();
    void GameThinkEnd();
    void GameTurnChange();
    void GameEndedHandler();
    void TimerTick();

    // Draws the current frame of the thinking animation.
    void ThinkIconPaint();

    // ---- Sounds: MainFormSounds.cpp ----
    // PlaySound's own way: one sound effect per resource, made when first played.
    void PlaySoundResource(const QString& resource);

    // ---- What the window holds ----
    const TProgramProfile& profile_;
    // "Window Left" and "Window Top": the frame's corner, whenever the frame becomes known.
    TWindowPlace* windowPlace_ = nullptr;

    // Cells of the image lists of the window layout.
    std::vector<QPixmap> toolbarImages_, hotToolbarImages_, disabledToolbarImages_;
    std::vector<QPixmap> pieceImages_;
    std::vector<QPixmap> thinkIcons_;

    std::map<QString, QSoundEffect*> sounds_;
    // The game as it was when board setup began.
    std::unique_ptr<TMemoryStream> setupBackup_;

    TActionList* actionList_ = nullptr;
    // The actions that the window reads or runs beyond their own handlers and rules.
    TAction* enableSounds_ = nullptr;
    TAction* historyShow_ = nullptr;
    TAction* showTimes_ = nullptr;
    TAction* viewToolbar_ = nullptr;
    TAction* pause_ = nullptr;
    TAction* resume_ = nullptr;
    TAction* newGame_ = nullptr;

    QToolBar* toolbar_ = nullptr;
    QWidget* clientPanel_ = nullptr;
    QWidget* gameHost_ = nullptr;
    QFrame* stateInfo_ = nullptr;
    QWidget* leftSpacer_ = nullptr;
    QWidget* rightSpacer_ = nullptr;
    QLabel* state_ = nullptr;
    QWidget* timePanel_ = nullptr;
    QWidget* suggestionCommands_ = nullptr;
    QWidget* setupCommands_ = nullptr;
    QWidget* thinkIcon_ = nullptr;
    QToolButton* btnPause_ = nullptr;
    QToolButton* btnResume_ = nullptr;
    QLabel* elapsedTime_ = nullptr;
    QWidget* timePanelButton_ = nullptr;
    // The board control; its size drives the layout.
    TGameBoardControl* game_ = nullptr;
    std::unique_ptr<TBoardSource> source_;
    TFullScreenPlacement fullScreenPlacement_;
    int savedSquareSize_ = 0;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    // Where both file dialogs start: the folder of the game last opened or saved, at first the
    // home folder; and the name each dialog last had chosen in it.
    QString gameFolder_;
    std::map<const QFileDialog*, QString> chosenNames_;
    QPushButton* btnPlaySelection_ = nullptr;
    QPushButton* btnClearSelection_ = nullptr;
    QPushButton* btnApplyChanges_ = nullptr;
    QPushButton* btnRevertChanges_ = nullptr;
    bool shown_ = false;
    QLabel* turnIcon_ = nullptr;
    QWidget* historyPanel_ = nullptr;
    QWidget* historyTime_ = nullptr;
    QLabel* time1_ = nullptr;
    QLabel* time2_ = nullptr;
    QTreeView* history_ = nullptr;
    std::unique_ptr<THistoryList> historyList_;
    QMenu* historyPopupMenu_ = nullptr;
    QToolBar* boardSetupBar_ = nullptr;
    std::vector<QToolButton*> pieceButtons_;
    QToolButton* btnBlackTurn_ = nullptr;
    QToolButton* btnWhiteTurn_ = nullptr;
    QTimer* timer_ = nullptr;

    bool dialogPaused_ = false;
    int thinkFrame_ = 0;
    bool fullScreen_ = false;
    bool showHistory_ = true;
};
