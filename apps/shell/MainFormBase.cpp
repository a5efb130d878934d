// The main window's construction and life: building, settings, showing and closing, the
// window's keys and full screen.
#include "apps/shell/MainFormBase.h"

#include <exception>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "apps/dialogs/DialogTexts.h"
#include "apps/dialogs/SaveQueryDialog.h"
#include "apps/settings/ProgramSettings.h"
#include "platform/core/Finally.h"
#include "platform/gui/MemoryStatus.h"
#include "platform/gui/WindowPlace.h"

TMainFormBase::TMainFormBase(const TProgramProfile& profile, QWidget* parent)
    : QMainWindow(parent), profile_(profile) {
    setObjectName(QStringLiteral("MainForm"));
    // Fixed single border, system menu and minimise box only: the window sizes itself.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    windowPlace_ = new TWindowPlace(this);
    windowPlace_->Apply(QPoint(119, 63));
    // The dialogs this window shows speak the program's texts.
    SetDialogTexts(profile_.Dialogs);
    OpenAddress = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
    LogProgramPath = QCoreApplication::applicationFilePath();
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataFolder.isEmpty())
        LogFallbackFolder = QDir(dataFolder).filePath(QStringLiteral("QUELLWICK"));
    PlaySound = [this](const QString& resource) { PlaySoundResource(resource); };

    auto* central = new QWidget(this);
    setCentralWidget(central);
    clientPanel_ = new QWidget(central);
    clientPanel_->setObjectName(QStringLiteral("ClientPanel"));

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(250);
}

void TMainFormBase::Build() {
    LoadImages();
    CreateActions();
    CreateMenus();
    CreateToolbar();
    CreateStateLine();
    PlaceGame();
    CreateHistoryPanel();
    CreateSetupBar();
    BindWindowCommands();
    BindBoardCommands();
    BindGameEvents();
    BindExtraCommands();

    RunFileDialog = [](QFileDialog& dialog, QString& fileName) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().first();
        return true;
    };
    const QString filter = QString::fromLatin1(profile_.FileFilter);
    openDialog_ = new QFileDialog(this, QStringLiteral("Load Game"), QString(), filter);
    openDialog_->setObjectName(QStringLiteral("OpenDialog"));
    openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog_->setFileMode(QFileDialog::ExistingFile);
    saveDialog_ = new QFileDialog(this, QStringLiteral("Save Game As"), QString(), filter);
    saveDialog_->setObjectName(QStringLiteral("SaveDialog"));
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    gameFolder_ = QDir::homePath();
    for (QFileDialog* dialog : {openDialog_, saveDialog_}) {
        dialog->setDefaultSuffix(QString::fromLatin1(profile_.FileExtension));
        // The same dialog on every desktop; it asks before replacing a file.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
    }
    CommandLine = Application().Arguments().mid(1);

    // Connected after the action list, so the actions are up to date when it runs.
    connect(&Application(), &TApplication::Idle, this, &TMainFormBase::ApplicationEventsIdle);
    connect(&Application(), &TApplication::Deactivated, this, &TMainFormBase::LeaveFullScreenLater);
    // The system's close of the full-screen board gives the board back to the window.
    fullScreenPlacement_.CloseRequested = [this] { SetFullScreen(false); };
    connect(timer_, &QTimer::timeout, this, &TMainFormBase::TimerTick);
    // Key preview: the window sees every key of its own widgets first.
    qApp->installEventFilter(this);

    GameResize();
    // Dialogs centre over this window and give it the focus back.
    Application().SetMainForm(this);
    Application().Guard([this] { FormCreate(); });
    UpdateActions();
}

TMainFormBase::~TMainFormBase() {
    qApp->removeEventFilter(this);
    disconnect(&Application(), nullptr, this, nullptr);
    // The board may stand on its own while full screen; it goes with the window.
    if (game_ && game_->parent() != gameHost_)
        delete game_;
}

void TMainFormBase::FormCreate() {
    game_->SetMaxMemory(DefaultMaxMemory(TotalPhysicalMemory()));
    connect(&Application(), &TApplication::ActiveFormChanged, this,
            &TMainFormBase::ActiveScreenFormChange);
    // TimePanel, StateInfo and HistoryTime: Qt paints every widget double-buffered already.
    // The panels follow the board's stored size now: a window that changed size at its first
    // showing, before the window manager had framed it, would stand a frame's height higher.
    WithFinally([&] { LoadSettings(); },
                [this] {
                    FitGameBeforeItsWindow();
                    GameResize();
                });
}

void TMainFormBase::CurrentSettings(TSharedSettings& settings) {
    const QPoint place = windowPlace_->Read();
    settings.WindowLeft = place.x();
    settings.WindowTop = place.y();
    settings.Toolbar = !toolbar_->isHidden();
    // What the user chose, not the panel's visibility, which board setup changes.
    settings.ShowHistory = showHistory_;
    settings.ShowHistoryTime = showTimes_->isChecked();
    settings.ComputerPlayer = game_->ComputerPlayer();
    settings.SearchDepth = game_->SearchDepth();
    settings.MarkSelectablePositions = game_->MarkSelectableSquares();
    settings.BoardAngle = game_->BoardAngle();
    settings.BoardSquareSize = game_->SquareSize();
    settings.EnableSounds = enableSounds_->isChecked();
    settings.MaxMemory = game_->MaxMemory();
    CollectExtraSettings(settings);
}

void TMainFormBase::LoadSettings() {
    showHistory_ = true; // the layout shows the history panel
    // What the window has now is the default of every value.
    const std::unique_ptr<TSharedSettings> stored = NewSettings();
    TSharedSettings& settings = *stored;
    CurrentSettings(settings);
    // Everything but the eight rows and columns of squares, for the largest size that fits.
    const QSize chrome(width() - 8 * game_->SquareSize(), height() - 8 * game_->SquareSize());
    std::exception_ptr error;
    try {
        ::LoadSettings(Application().Title(), settings.Table(),
                       CurrentSettingLimits(chrome, profile_.SquareSizes[0]));
    } catch (...) {
        // The values before the bad one are read; the rest keep their defaults.
        error = std::current_exception();
    }
    windowPlace_->Apply(QPoint(settings.WindowLeft, settings.WindowTop));
    toolbar_->setVisible(settings.Toolbar);
    showHistory_ = settings.ShowHistory;
    historyPanel_->setVisible(showHistory_ && boardSetupBar_->isHidden());
    showTimes_->setChecked(settings.ShowHistoryTime);
    // Byte properties take the low 8 bits, as the board's own setters would.
    game_->SetComputerPlayer(static_cast<uint8_t>(settings.ComputerPlayer));
    game_->SetSearchDepth(static_cast<uint8_t>(settings.SearchDepth));
    game_->SetMarkSelectableSquares(settings.MarkSelectablePositions);
    game_->SetBoardAngle(settings.BoardAngle);
    game_->SetSquareSize(settings.BoardSquareSize);
    enableSounds_->setChecked(settings.EnableSounds);
    game_->SetMaxMemory(settings.MaxMemory);
    ApplyExtraSettings(settings);
    if (error)
        std::rethrow_exception(error);
}

void TMainFormBase::SaveSettings() {
    const std::unique_ptr<TSharedSettings> settings = NewSettings();
    CurrentSettings(*settings);
    ::SaveSettings(Application().Title(), settings->Table());
}

void TMainFormBase::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once: a window restored from its icon is shown again, and must not start a new game.
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    FormShow();
}

void TMainFormBase::FormShow() {
    UpdateCaption();
    AfterShowCaption();
    if (CommandLine.isEmpty()) {
        game_->NewGame();
        return;
    }
    game_->SetBoardMode(gbmPlay);
    try {
        game_->LoadFromFile(CommandLine.first().toStdString(), Application().Title().toStdString());
        gameFolder_ = QFileInfo(QFile::decodeName(CommandLine.first())).absolutePath();
    } catch (...) {
        game_->NewGame();
        // The window is not on the screen yet: the report comes over it once it is.
        QTimer::singleShot(
            0, this, [error = std::current_exception()] { Application().HandleException(error); });
    }
}

void TMainFormBase::FormCloseQuery(bool& canClose) {
    canClose = false;
    // A save that fails from the query is reported, and the window stays.
    Application().Guard([&] { canClose = QuerySaveGame(); });
}

void TMainFormBase::closeEvent(QCloseEvent* event) {
    game_->EndSuggestion();
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainFormBase::FormClose() {
    disconnect(&Application(), &TApplication::ActiveFormChanged, this,
               &TMainFormBase::ActiveScreenFormChange);
    setupBackup_.reset();
    SetFullScreen(false);
    StopSounds();
    SaveSettings();
}

bool TMainFormBase::QuerySaveGame() {
    if (!game_->Modified())
        return true;
    const int answer = TSaveQueryDialog::Execute();
    if (answer == mrYes)
        GameSaveExecute();
    else if (answer == mrNo)
        game_->SetModified(false);
    return !game_->Modified();
}

void TMainFormBase::ActiveScreenFormChange(QWidget* form) {
    LeaveFullScreenLater();
    if (form != this && game_->Playing()) {
        dialogPaused_ = true;
        game_->SetPaused(true);
    } else if (form == this && dialogPaused_) {
        dialogPaused_ = false;
        game_->SetPaused(false);
    }
}

bool TMainFormBase::FormKeyPress(int key) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape && game_->EndSuggestion())
        return true;
    if (key == Qt::Key_Escape && fullScreen_) {
        SetFullScreen(false);
        return true;
    }
    // The window's default button (Enter) and cancel button (Esc), as the panel that shows
    // has them.
    QPushButton* button = nullptr;
    if (!suggestionCommands_->isHidden())
        button = enter ? btnPlaySelection_ : key == Qt::Key_Escape ? btnClearSelection_ : nullptr;
    else if (!setupCommands_->isHidden())
        button = enter ? btnApplyChanges_ : key == Qt::Key_Escape ? btnRevertChanges_ : nullptr;
    else if (enter)
        button = PassButton();
    if (!button || !button->isEnabled() || !button->isVisibleTo(this))
        return false;
    button->click();
    return true;
}

void TMainFormBase::SetFullScreen(bool value) {
    if (value == fullScreen_)
        return;
    fullScreen_ = value;
    if (value) {
        FullScreenColours(true);
        savedSquareSize_ = game_->SquareSize();
        game_->SetAutoSize(false);
        game_->SetFixedSquareSize(false);
        fullScreenPlacement_.Enter(game_, this);
        // The board is a window of its own now; the window's shortcuts must reach it too.
        for (TAction* action : actionList_->Actions())
            game_->addAction(action);
        turnIcon_->move(8, 8);
        turnIcon_->show();
        turnIcon_->raise();
    } else {
        turnIcon_->hide();
        for (TAction* action : actionList_->Actions())
            game_->removeAction(action);
        FullScreenColours(false);
        game_->SetFixedSquareSize(true);
        game_->SetSquareSize(savedSquareSize_);
        fullScreenPlacement_.Leave(gameHost_, QPoint(0, stateInfo_->height()));
        game_->SetAutoSize(true);
        GameResize();
    }
}

void TMainFormBase::LeaveFullScreenLater() {
    // Qt is still handling the activation change that brought us here, with the windows it
    // names: the board changes windows once that handling has returned.
    QTimer::singleShot(0, this, [this] { SetFullScreen(false); });
}

bool TMainFormBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == thinkIcon_ && event->type() == QEvent::Paint) {
        ThinkIconPaint();
        return true;
    }
    if (watched == timePanel_ && event->type() == QEvent::Resize) {
        PlaceClock();
        return false;
    }
    if (watched == game_ && event->type() == QEvent::Resize) {
        GameResize();
        // What the program places on the board needs the squares, which the board lays out
        // after this filter.
        QTimer::singleShot(0, this, [this] { PlaceBoardExtras(); });
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (FormKeyPress(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
