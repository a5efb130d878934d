#include "apps/shell/MainFormBase.h"

#include <algorithm>
#include <stdexcept>

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include "apps/dialogs/AboutDialog.h"
#include "apps/dialogs/DialogTexts.h"
#include "apps/dialogs/GameFinishDialog.h"
#include "apps/dialogs/MemoryOptionsDialog.h"
#include "apps/dialogs/SaveQueryDialog.h"
#include "apps/dialogs/SearchDepthDialog.h"
#include "apps/settings/ProgramSettings.h"
#include "apps/shell/DisplayTexts.h"
#include "apps/shell/FormatTime.h"
#include "apps/shell/GameLog.h"
#include "apps/shell/GameRecord.h"
#include "apps/shell/HistoryList.h"
#include "platform/core/Finally.h"
#include "platform/gui/Actions.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MemoryStatus.h"
#include "platform/gui/WindowPlace.h"
#include "tools/pictures/ResourceNames.h"

namespace {

// Sizes of the window layout, in pixels.
constexpr int ToolbarHeight = 36;
constexpr int StateInfoHeight = 37;
constexpr int LeftSpacerWidth = 4;
constexpr int RightSpacerWidth = 6;
// The cells of an image list stored as one strip of square cells.
std::vector<QPixmap> ImageList(const char* prefix, const char* file, int cellSize) {
    const QPixmap strip(QString::fromLatin1(prefix) + QString::fromLatin1(file));
    std::vector<QPixmap> cells;
    for (int x = 0; x + cellSize <= strip.width(); x += cellSize)
        cells.push_back(strip.copy(x, 0, cellSize, cellSize));
    return cells;
}

QPixmap Glyph(const char* prefix, const char* file) {
    return QPixmap(QString::fromLatin1(prefix) + QString::fromLatin1(file));
}

QPixmap CellOf(const std::vector<QPixmap>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : QPixmap();
}

// A layout without margins or spacing: the layout's pixel sizes place the children.
template <typename Layout> Layout* TightLayout(QWidget* parent) {
    auto* layout = new Layout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QWidget* Spacer(QWidget* parent, int width, const char* name) {
    auto* spacer = new QWidget(parent);
    spacer->setObjectName(QString::fromLatin1(name));
    spacer->setFixedWidth(width);
    return spacer;
}

QPushButton* CommandButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(93, 25);
    return button;
}

// One of the two command panels that stand first in the state line: two buttons, the
// window's normal font.
QWidget* CommandPanel(QWidget* parent, const char* name, QPushButton* left, QPushButton* right) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedSize(189, 33);
    panel->setFont(NormalFont());
    left->setParent(panel);
    right->setParent(panel);
    left->move(0, 4);
    right->move(189 - 93, 4);
    panel->hide();
    return panel;
}

// What a setup button needs to draw its frame, picture and caption uncut. Its size hint also
// pads the caption with two spaces, for which the layout's width has no room.
int SetupButtonNeeds(const QToolButton& button) {
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return 2 * frame + button.iconSize().width() + 4 +
           button.fontMetrics().horizontalAdvance(button.text());
}

QToolButton* SetupButton(QToolBar* bar, const char* name, const char* caption, bool toggle,
                         const QPixmap& image, int width) {
    auto* button = new QToolButton(bar);
    button->setIcon(QIcon(image));
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(40, 40));
    button->setFixedSize(width, 46);
    button->setCheckable(toggle);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

} // namespace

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
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        LogFallbackFolder = QDir(data).filePath(QStringLiteral("QUELLWICK"));
    PlaySound = [this](const QString& resource) {
        StopSounds();
        QSoundEffect*& effect = sounds_[resource];
        if (!effect) {
            effect = new QSoundEffect(this);
            effect->setSource(QUrl(QStringLiteral("qrc") + resource));
        }
        effect->play();
    };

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
    firstPlayer_ = plSecond;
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

TAction* TMainFormBase::Action(const QString& name) const {
    return actionList_->Find(name);
}

TAction& TMainFormBase::BoundAction(const char* name) const {
    TAction* action = Action(QString::fromLatin1(name));
    if (!action)
        throw std::logic_error(std::string("No action ") + name + " in the window's table");
    return *action;
}

void TMainFormBase::BindCommand(const char* name, std::function<void()> execute,
                                std::function<void(TAction&)> update) {
    TAction& action = BoundAction(name);
    action.OnExecute = std::move(execute);
    if (update)
        action.OnUpdate = std::move(update);
}

std::function<void(TAction&)> TMainFormBase::EnabledWhen(std::function<bool()> enabled) {
    return [enabled = std::move(enabled)](TAction& action) { action.setEnabled(enabled()); };
}

std::function<void(TAction&)> TMainFormBase::TickedWhen(std::function<bool()> ticked) {
    return [ticked = std::move(ticked)](TAction& action) { action.setChecked(ticked()); };
}

void TMainFormBase::LoadImages() {
    const char* prefix = profile_.ResourcePrefix;
    toolbarImages_ = ImageList(prefix, pictures::kToolbarImages, pictures::kToolbarImageSize);
    hotToolbarImages_ = ImageList(prefix, pictures::kHotToolbarImages, pictures::kToolbarImageSize);
    disabledToolbarImages_ =
        ImageList(prefix, pictures::kDisabledToolbarImages, pictures::kToolbarImageSize);
    pieceImages_ = ImageList(prefix, pictures::kPieceImages, pictures::kPieceImageSize);
    thinkIcons_ = ImageList(prefix, pictures::kThinkIcons, pictures::kThinkIconSize);
}

void TMainFormBase::CreateActions() {
    actionList_ = new TActionList(this);
    actionList_->setObjectName(QStringLiteral("ActionList"));
    std::map<QString, QActionGroup*> radioGroups;
    std::vector<TActionInfo> actions =
        MainActions(profile_.Title, profile_.GameName, profile_.Player2Name);
    actions.insert(actions.end(), profile_.ExtraActions.begin(), profile_.ExtraActions.end());
    for (const TActionInfo& info : actions) {
        TAction* action =
            actionList_->Add(QString::fromLatin1(info.name), QString::fromStdString(info.caption),
                             QString::fromLatin1(info.category));
        QList<QKeySequence> keys;
        for (const char* shortcut : info.shortcuts)
            keys.append(QKeySequence(QString::fromLatin1(shortcut)));
        action->setShortcuts(keys);
        if (*info.hint)
            action->SetHint(QString::fromUtf8(info.hint));
        action->setProperty("imageIndex", info.imageIndex);
        if (info.imageIndex >= 0)
            action->SetImages(CellOf(toolbarImages_, info.imageIndex),
                              CellOf(hotToolbarImages_, info.imageIndex),
                              CellOf(disabledToolbarImages_, info.imageIndex));
        if (info.tick != TTickStyle::None) {
            action->setCheckable(true);
            action->setChecked(info.tickedAtStart);
        }
        if (info.tick == TTickStyle::Radio) {
            // Drawn as radio items; a group may show nothing ticked (a custom size or angle).
            QActionGroup*& group = radioGroups[action->Category];
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        addAction(action); // shortcuts work while the menus are closed
    }
    enableSounds_ = &BoundAction("ControlEnableSounds");
    historyShow_ = &BoundAction("HistoryShow");
    showTimes_ = &BoundAction("HistoryShowTimes");
    viewToolbar_ = &BoundAction("ViewToolbar");
    pause_ = &BoundAction("ControlPause");
    resume_ = &BoundAction("ControlResume");
    newGame_ = &BoundAction("GameNew");
}

void TMainFormBase::AddMenuEntries(QMenu* menu, const std::vector<TMenuEntry>& entries) {
    for (const TMenuEntry& entry : entries) {
        if (entry.subMenuTitle) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(entry.subMenuTitle));
            actionList_->AttachMenu(sub);
            AddMenuEntries(sub, entry.entries);
        } else if (QString::fromLatin1(entry.name) == QLatin1String(MenuSeparator)) {
            menu->addSeparator();
        } else {
            menu->addAction(&BoundAction(entry.name));
        }
    }
}

void TMainFormBase::CreateMenus() {
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    for (const TMenuInfo& info : MainMenus(profile_.ControlMenu, profile_.ViewMenu)) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(info.title));
        actionList_->AttachMenu(menu);
        AddMenuEntries(menu, info.entries);
    }
    historyPopupMenu_ = new QMenu(this);
    historyPopupMenu_->setObjectName(QStringLiteral("HistoryPopupMenu"));
    actionList_->AttachMenu(historyPopupMenu_);
    AddMenuEntries(historyPopupMenu_, HistoryPopupEntries());
}

void TMainFormBase::CreateToolbar() {
    // Placed by hand above the client panel, not docked: the window's size arithmetic
    // counts its height.
    toolbar_ = new QToolBar(centralWidget());
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    toolbar_->setFixedHeight(ToolbarHeight);
    toolbar_->setStyleSheet(QStringLiteral("QToolBar { border-bottom: 1px solid palette(mid); }"));
    for (const char* name : ToolbarButtons()) {
        if (QString::fromLatin1(name) == QLatin1String(MenuSeparator)) {
            toolbar_->addSeparator();
            continue;
        }
        TAction& action = BoundAction(name);
        toolbar_->addAction(&action);
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(&action))) {
            button->setFixedSize(31, 30);
            button->setAutoRaise(true);
        }
    }
}

void TMainFormBase::CreateStateLine() {
    gameHost_ = new QWidget(clientPanel_);
    gameHost_->setObjectName(QStringLiteral("GameHost"));

    stateInfo_ = new QFrame(gameHost_);
    stateInfo_->setObjectName(QStringLiteral("StateInfo"));
    stateInfo_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    stateInfo_->setFixedHeight(StateInfoHeight);
    stateInfo_->setFont(TahomaBold(16));
    auto* line = TightLayout<QHBoxLayout>(stateInfo_);

    leftSpacer_ = Spacer(stateInfo_, LeftSpacerWidth, "LeftSpacer");
    btnPlaySelection_ = CommandButton(nullptr, "btnPlaySelection", "Play Selection");
    btnClearSelection_ = CommandButton(nullptr, "btnClearSelection", "Clear Selection");
    btnApplyChanges_ = CommandButton(nullptr, "btnApplyChanges", "Apply Changes");
    btnRevertChanges_ = CommandButton(nullptr, "btnRevertChanges", "Revert Changes");
    suggestionCommands_ =
        CommandPanel(stateInfo_, "SuggestionCommands", btnPlaySelection_, btnClearSelection_);
    setupCommands_ = CommandPanel(stateInfo_, "SetupCommands", btnApplyChanges_, btnRevertChanges_);
    state_ = new QLabel(stateInfo_);
    state_->setObjectName(QStringLiteral("State"));

    timePanel_ = new QWidget(stateInfo_);
    timePanel_->setObjectName(QStringLiteral("TimePanel"));
    timePanel_->setFixedWidth(profile_.TimePanelWidth);
    thinkIcon_ = new QWidget(timePanel_);
    thinkIcon_->setObjectName(QStringLiteral("ThinkIcon"));
    thinkIcon_->setFixedSize(34, 33);
    thinkIcon_->hide();
    thinkIcon_->installEventFilter(this);
    btnPause_ = new QToolButton(timePanel_);
    btnPause_->setObjectName(QStringLiteral("btnPause"));
    btnResume_ = new QToolButton(timePanel_);
    btnResume_->setObjectName(QStringLiteral("btnResume"));
    for (QToolButton* button : {btnPause_, btnResume_}) {
        button->setFixedSize(23, 22);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    btnPause_->setIcon(QIcon(Glyph(profile_.ResourcePrefix, pictures::kPauseGlyph)));
    btnResume_->setIcon(QIcon(Glyph(profile_.ResourcePrefix, pictures::kResumeGlyph)));
    btnResume_->hide();
    connect(btnPause_, &QToolButton::clicked, pause_, &TAction::Execute);
    connect(btnResume_, &QToolButton::clicked, resume_, &TAction::Execute);
    elapsedTime_ = new QLabel(QStringLiteral("00:00"), timePanel_);
    elapsedTime_->setObjectName(QStringLiteral("ElapsedTime"));
    elapsedTime_->setFixedWidth(47);
    elapsedTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timePanelButton_ = CreateTimePanelButton();
    // Placed by PlaceClock, not by a layout, which would close up the room of a hidden one.
    timePanel_->installEventFilter(this);

    rightSpacer_ = Spacer(stateInfo_, RightSpacerWidth, "RightSpacer");
    line->addWidget(leftSpacer_);
    line->addWidget(suggestionCommands_);
    line->addWidget(setupCommands_);
    line->addWidget(state_, 1);
    line->addWidget(timePanel_);
    line->addWidget(rightSpacer_);
}

void TMainFormBase::PlaceClock() {
    const int height = timePanel_->height();
    auto place = [height](QWidget* widget, int left) {
        widget->move(left, (height - widget->height()) / 2);
    };
    elapsedTime_->setGeometry(timePanel_->width() - elapsedTime_->width(), 0, elapsedTime_->width(),
                              height);
    // Every widget keeps its place while its neighbours come and go. Pause and resume share
    // one place; at most one of them shows.
    const int buttons =
        profile_.ThinkIconFirst ? thinkIcon_->width() + 4 : elapsedTime_->x() - btnPause_->width();
    place(thinkIcon_, profile_.ThinkIconFirst ? 0 : buttons - thinkIcon_->width());
    place(btnPause_, buttons);
    place(btnResume_, buttons);
    // The program's button shows only while the computer does not think: it shares the
    // thinking picture's room.
    if (timePanelButton_)
        place(timePanelButton_, buttons - timePanelButton_->width());
}

void TMainFormBase::PlaceGame() {
    game_ = CreateGame(gameHost_);
    game_->setObjectName(QStringLiteral("Game"));
    game_->move(0, StateInfoHeight);
    FitGameBeforeItsWindow();
    game_->installEventFilter(this);

    turnIcon_ = new QLabel(game_);
    turnIcon_->setObjectName(QStringLiteral("TurnIcon"));
    turnIcon_->setFixedSize(50, 50);
    turnIcon_->setAlignment(Qt::AlignCenter);
    turnIcon_->hide();
    source_ = std::make_unique<TBoardSource>(*game_);
}

void TMainFormBase::FitGameBeforeItsWindow() {
    // The board sizes itself once its window exists, at the first showing; the layout must
    // have that size already.
    TPoint size;
    game_->CalcBoardSize(game_->SquareSize(), size);
    game_->setFixedSize(size.X, size.Y);
}

void TMainFormBase::CreateHistoryPanel() {
    historyPanel_ = new QWidget(clientPanel_);
    historyPanel_->setObjectName(QStringLiteral("HistoryPanel"));
    historyPanel_->setFixedWidth(profile_.HistoryPanelWidth);
    auto* column = TightLayout<QVBoxLayout>(historyPanel_);

    historyTime_ = new QFrame(historyPanel_);
    historyTime_->setObjectName(QStringLiteral("HistoryTime"));
    historyTime_->setFont(TahomaBold(16));
    historyTime_->setFixedHeight(StateInfoHeight);
    auto* times = TightLayout<QHBoxLayout>(historyTime_);
    // Kept off the window's edge as the state line's clock is, so a right-justified total
    // is never cut by the border.
    times->setContentsMargins(0, 0, RightSpacerWidth, 0);
    time1_ = new QLabel(QStringLiteral("0:00:00"), historyTime_);
    time1_->setObjectName(QStringLiteral("Time1"));
    auto* label1 = new QLabel(historyTime_);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFixedWidth(5);
    time2_ = new QLabel(QStringLiteral("0:00:00"), historyTime_);
    time2_->setObjectName(QStringLiteral("Time2"));
    for (QLabel* time : {time1_, time2_})
        time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (profile_.TimeLabelWidth > 0) {
        for (QLabel* time : {time1_, time2_})
            time->setFixedWidth(profile_.TimeLabelWidth);
        times->addWidget(time1_);
        times->addWidget(label1);
        times->addWidget(time2_);
        times->addStretch();
    } else {
        times->addWidget(time1_, 1);
        times->addWidget(label1);
        times->addWidget(time2_, 1);
    }

    history_ = new QTreeView(historyPanel_);
    history_->setObjectName(QStringLiteral("History"));
    const QString captions[3] = {QStringLiteral("Turn"), QString::fromLatin1(profile_.Player2Name),
                                 QStringLiteral("White")};
    historyList_ = std::make_unique<THistoryList>(*history_, captions);
    history_->setRootIsDecorated(false);
    history_->setUniformRowHeights(true);
    history_->setSelectionBehavior(QAbstractItemView::SelectRows);
    history_->setSelectionMode(QAbstractItemView::SingleSelection);
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_->setFont(TahomaBold(11));
    history_->header()->setSectionsClickable(false);
    history_->header()->setSectionsMovable(false);
    history_->header()->setStretchLastSection(false);
    for (int column = 0; column < 3; ++column)
        history_->setColumnWidth(column, profile_.HistoryColumns[column]);
    history_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(history_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        historyPopupMenu_->popup(history_->viewport()->mapToGlobal(at));
    });

    column->addWidget(historyTime_);
    column->addWidget(history_, 1);
}

void TMainFormBase::CreateSetupBar() {
    boardSetupBar_ = new QToolBar(QStringLiteral("Pieces"), clientPanel_);
    boardSetupBar_->setObjectName(QStringLiteral("BoardSetupBar"));
    boardSetupBar_->setOrientation(Qt::Vertical);
    boardSetupBar_->setMovable(false);
    boardSetupBar_->setFloatable(false);
    // Tool buttons on a tool bar paint their icons at the bar's size, not their own.
    boardSetupBar_->setIconSize(QSize(40, 40));
    // The window's normal face, in which each caption fits beside its picture.
    boardSetupBar_->setFont(NormalFont());
    const TSetupBarLayout& layout = profile_.SetupBar;
    auto add = [&](const TSetupButton& b, bool toggle) {
        return SetupButton(boardSetupBar_, b.name, b.caption, toggle, CellOf(pieceImages_, b.image),
                           layout.buttonWidth);
    };
    add({"btnClearBoard", "Clear Board", layout.clearBoardImage, 0}, false);
    boardSetupBar_->addSeparator();
    for (const TSetupButton& piece : layout.pieces)
        pieceButtons_.push_back(add(piece, true));
    boardSetupBar_->addSeparator();
    const std::string redFirst = std::string(profile_.Player2Name) + " Plays First";
    btnBlackTurn_ = add({"btnBlackTurn", redFirst.c_str(), layout.turnImages[0], 0}, true);
    btnWhiteTurn_ = add({"btnWhiteTurn", "White Plays First", layout.turnImages[1], 0}, true);
    btnBlackTurn_->setChecked(true);
    // As wide as the widest caption needs where the face is wider than the layout's.
    const QList<QToolButton*> buttons =
        boardSetupBar_->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^btn")));
    int buttonWidth = layout.buttonWidth;
    for (const QToolButton* button : buttons)
        buttonWidth = std::max(buttonWidth, SetupButtonNeeds(*button));
    for (QToolButton* button : buttons)
        button->setFixedWidth(buttonWidth);
    // The layout's room beside the buttons, less what the style puts there itself.
    boardSetupBar_->setContentsMargins(0, 2, 0, 2);
    const int styleSide = (boardSetupBar_->sizeHint().width() - buttonWidth) / 2;
    const int side = std::max(0, (layout.width - buttonWidth) / 2 - styleSide);
    boardSetupBar_->setContentsMargins(side, 2, side, 2);
    boardSetupBar_->setFixedWidth(std::max(layout.width, boardSetupBar_->sizeHint().width()));
    for (QToolButton* button : pieceButtons_)
        connect(button, &QToolButton::clicked, this,
                [this, button] { PieceButtonClicked(button); });
    for (QToolButton* button : {btnBlackTurn_, btnWhiteTurn_})
        connect(button, &QToolButton::clicked, this, [this, button] { TurnButtonClicked(button); });
    boardSetupBar_->hide();
}

void TMainFormBase::PieceButtonClicked(QToolButton* button) {
    // The click already toggled this one; the others go up.
    if (button->isChecked())
        for (QToolButton* other : pieceButtons_)
            if (other != button)
                other->setChecked(false);
}

void TMainFormBase::TurnButtonClicked(QToolButton* button) {
    // Exactly one turn is down: pressing the one that is down changes nothing.
    button->setChecked(true);
    (button == btnBlackTurn_ ? btnWhiteTurn_ : btnBlackTurn_)->setChecked(false);
}

void TMainFormBase::BindWindowCommands() {
    BindCommand("ControlEnableSounds", [this] { ControlEnableSoundsExecute(); });
    BindCommand(
        "HistoryShow", [this] { HistoryShowExecute(); },
        [this](TAction& action) { HistoryShowUpdate(action); });
    BindCommand("HistoryShowTimes", [this] { HistoryShowTimesExecute(); });
    BindCommand(
        "ViewToolbar", [this] { ViewToolbarExecute(); },
        [this](TAction& action) { ViewToolbarUpdate(action); });
    BindCommand("HelpRules", [this] { HelpRulesExecute(); });
    BindCommand("HelpHomePage", [this] { HelpHomePageExecute(); });
    BindCommand("GameExit", [this] { GameExitExecute(); });
}

void TMainFormBase::UpdateActions() {
    actionList_->UpdateAll();
}

// The move sounds read the tick.
void TMainFormBase::ControlEnableSoundsExecute() {
    enableSounds_->setChecked(!enableSounds_->isChecked());
}

void TMainFormBase::HistoryShowExecute() {
    showHistory_ = !showHistory_;
    historyPanel_->setVisible(showHistory_);
    historyShow_->Update();
    FitToContents();
}

void TMainFormBase::HistoryShowUpdate(TAction& action) {
    action.setChecked(showHistory_);
    action.setEnabled(boardSetupBar_->isHidden());
}

void TMainFormBase::HistoryShowTimesExecute() {
    showTimes_->setChecked(!showTimes_->isChecked());
    UpdateHistory();
}

void TMainFormBase::ViewToolbarExecute() {
    toolbar_->setVisible(toolbar_->isHidden());
    viewToolbar_->Update();
    FitToContents();
}

void TMainFormBase::ViewToolbarUpdate(TAction& action) {
    action.setChecked(!toolbar_->isHidden());
}

void TMainFormBase::HelpRulesExecute() {
    OpenAddress(QString::fromLatin1(profile_.RulesAddress));
}

void TMainFormBase::HelpHomePageExecute() {
    OpenAddress(QString::fromLatin1(profile_.HomePageAddress));
}

void TMainFormBase::GameExitExecute() {
    close();
}

void TMainFormBase::GameResize() {
    if (!fullScreen_) {
        gameHost_->setFixedSize(game_->width() + 1, StateInfoHeight + game_->height());
        stateInfo_->setGeometry(0, 0, gameHost_->width(), StateInfoHeight);
        game_->move(0, StateInfoHeight);
        for (QWidget* side : {historyPanel_, static_cast<QWidget*>(boardSetupBar_)})
            side->setGeometry(gameHost_->width(), 0, side->width(), gameHost_->height() + 1);
        FitToContents();
    }
    PlaceBoardExtras();
}

void TMainFormBase::FitToContents() {
    // Only one of the side panels shows at a time.
    int width = gameHost_->width();
    if (!historyPanel_->isHidden())
        width += historyPanel_->width();
    else if (!boardSetupBar_->isHidden())
        width += boardSetupBar_->width();
    const int height = gameHost_->height() + 1;
    const int top = toolbar_->isHidden() ? 0 : toolbar_->height() + 1;
    clientPanel_->setGeometry(0, top, width, height);
    toolbar_->setGeometry(0, 0, width, ToolbarHeight);
    centralWidget()->setFixedSize(width, top + height);
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(width, menuHeight + top + height);
}

void TMainFormBase::HistoryCopyUpdate(TAction& action) {
    action.setEnabled(historyList_->rowCount() > 0);
}

void TMainFormBase::UpdateCaption(bool setupMode, int computerPlayer, int searchDepth) {
    setWindowTitle(QString::fromStdString(
        CaptionText(profile_.Texts, profile_.Title, setupMode, computerPlayer, searchDepth)));
}

void TMainFormBase::UpdateStateText(bool gameOver, TPlayer winner, TPlayer turn) {
    state_->setText(QString::fromStdString(StateText(profile_.Texts, gameOver, winner, turn)));
    stateInfo_->repaint();
}

void TMainFormBase::UpdateHistory(IHistorySource& game) {
    historyList_->Update(game, profile_.Texts, showTimes_->isChecked(), firstPlayer_);
    const TPlayer first = FirstMoverOf(game);
    time1_->setText(QString::fromStdString(FormatTime(game.GetPlayerTime(first), true)));
    time2_->setText(QString::fromStdString(FormatTime(game.GetPlayerTime(Opponent(first)), true)));
}

void TMainFormBase::TimerTimer(IHistorySource& game, bool thinking) {
    elapsedTime_->setText(QString::fromStdString(FormatTime(game.GetTurnTime(), false)));
    if (thinking) {
        ++thinkFrame_;
        thinkIcon_->show();
        thinkIcon_->update();
    }
    timePanel_->repaint();
    // Between history updates only the running player's total changes.
    const TPlayer turn = game.GetTurn();
    QLabel* total = turn == FirstMoverOf(game) ? time1_ : time2_;
    total->setText(QString::fromStdString(FormatTime(game.GetPlayerTime(turn), true)));
    historyTime_->repaint();
}

QString TMainFormBase::WriteGameLog(const std::string& record) {
    return QString::fromStdString(AppendGameLogWithFallback(
        LogProgramPath.toStdString(), LogFallbackFolder.toStdString(), record));
}

void TMainFormBase::GameEnded(IGameRecordSource& game, uint8_t computerPlayer) {
    RunGameEnded({
        [&] { WriteGameLog(GameRecordText(profile_.RecordHeader(game), game)); },
        [](std::exception_ptr error) { Application().HandleException(error); },
        [&] { return TGameFinishDialog::Execute(game.GetWinner(), computerPlayer); },
        [this] { newGame_->Execute(); },
    });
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

void TMainFormBase::ThinkIconPaint() {
    const QPixmap frame =
        CellOf(thinkIcons_, ThinkFrameIndex(thinkFrame_, static_cast<int>(thinkIcons_.size())));
    if (frame.isNull())
        return;
    QPainter painter(thinkIcon_);
    painter.drawPixmap((thinkIcon_->width() - frame.width()) / 2,
                       (thinkIcon_->height() - frame.height()) / 2, frame);
}

void TMainFormBase::UpdateTurnIcon(TPlayer turn) {
    turnIcon_->setPixmap(CellOf(pieceImages_, profile_.TurnIconImages[turn == plFirst ? 0 : 1]));
}

void TMainFormBase::ArrangeForBoardMode(bool setupMode, TPlayer turn) {
    if (!setupMode) {
        setupCommands_->hide();
        historyPanel_->setVisible(showHistory_);
        boardSetupBar_->hide();
    } else {
        btnWhiteTurn_->setChecked(turn == plFirst);
        btnBlackTurn_->setChecked(turn != plFirst);
        timePanel_->hide();
        btnRevertChanges_->setVisible(setupBackup_ != nullptr);
        state_->clear();
        boardSetupBar_->show();
        historyPanel_->hide();
        setupCommands_->show();
    }
    // Shown panels stand first in the state line, after the left spacer (the line's layout
    // keeps them in that order).
    FitToContents();
}

bool TMainFormBase::ShowSuggestionCommands(bool selectionIsMove) {
    if (selectionIsMove) {
        state_->clear();
        suggestionCommands_->show();
        return false;
    }
    if (suggestionCommands_->isHidden())
        return false;
    suggestionCommands_->hide();
    return true;
}

void TMainFormBase::PlayMoveSound(const char* resource) {
    if (enableSounds_->isChecked())
        PlaySound(QString::fromLatin1(resource));
}

void TMainFormBase::StopSounds() {
    for (auto& [name, effect] : sounds_)
        if (effect)
            effect->stop();
}

void TMainFormBase::ApplicationEventsIdle() {
    btnPause_->setVisible(pause_->isEnabled());
    btnResume_->setVisible(resume_->isEnabled());
    IdleExtras();
}

void TMainFormBase::CopyGameRecord(IGameRecordSource& game) {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(GameRecordText(profile_.RecordHeader(game), game)));
}

// ---- The board's events ----------------------------------------------------------------

void TMainFormBase::BindGameEvents() {
    game_->OnBoardModeChange = Handler(&TMainFormBase::GameBoardModeChange);
    game_->OnGameEnded = Handler(&TMainFormBase::GameEndedHandler);
    game_->OnHistoryChange = Handler(&TMainFormBase::GameHistoryChange);
    game_->OnPlayingStateChange = Handler(&TMainFormBase::GamePlayingStateChange);
    game_->OnSelectionChange = Handler(&TMainFormBase::GameSelectionChange);
    game_->OnThinkEnd = Handler(&TMainFormBase::GameThinkEnd);
    game_->OnTurnChange = Handler(&TMainFormBase::GameTurnChange);
    BindProgramEvents();
}

void TMainFormBase::UpdateCaption() {
    UpdateCaption(game_->BoardMode() == gbmSetup, game_->ComputerPlayer(), game_->SearchDepth());
}

void TMainFormBase::UpdateStateText() {
    UpdateStateText(game_->IsGameOver(), game_->GetWinner(), game_->GetTurn());
}

void TMainFormBase::UpdateHistory() {
    UpdateHistory(*source_);
}

void TMainFormBase::GameBoardModeChange() {
    UpdateCaption();
    ArrangeForBoardMode(game_->BoardMode() == gbmSetup, game_->GetTurn());
}

void TMainFormBase::GameHistoryChange() {
    UpdateHistory();
}

void TMainFormBase::GamePlayingStateChange() {
    if (game_->Playing())
        timer_->start();
    else
        timer_->stop();
}

void TMainFormBase::GameSelectionChange() {
    if (ShowSuggestionCommands(game_->SelectionIsMove()))
        UpdateStateText();
}

void TMainFormBase::GameThinkEnd() {
    thinkIcon_->hide();
}

void TMainFormBase::GameTurnChange() {
    elapsedTime_->setText(QString::fromStdString(FormatTime(game_->GetTurnTime(), false)));
    timePanel_->setVisible(!game_->IsGameOver());
    if (!timePanel_->isHidden())
        timePanel_->repaint();
    UpdateStateText();
    UpdateTurnIcon(game_->GetTurn());
}

void TMainFormBase::TimerTick() {
    TimerTimer(*source_, game_->Thinking());
}

void TMainFormBase::GameEndedHandler() {
    GameEnded(*source_, game_->ComputerPlayer());
}

void TMainFormBase::GamePositionClick(int pos, bool& handled) {
    if (fullScreen_ || game_->BoardMode() != gbmSetup)
        return;
    handled = true;
    // The first piece button that is down; none empties the square.
    uint8_t piece = 0;
    for (size_t i = 0; i < pieceButtons_.size(); ++i)
        if (pieceButtons_[i]->isChecked()) {
            piece = profile_.SetupBar.pieces[i].value;
            break;
        }
    game_->SetPiece(pos, game_->GetPiece(pos) == piece ? 0 : piece);
}

// ---- Commands that drive the board -------------------------------------------------------

void TMainFormBase::BindBoardCommands() {
    BindCommand("GameNew", [this] { GameNewExecute(); });
    BindCommand("GameOpen", [this] { GameOpenExecute(); });
    BindCommand("GameSave", [this] { GameSaveExecute(); });
    BindCommand(
        "GameSetupBoard", [this] { GameSetupBoardExecute(); },
        [this](TAction& action) { GameSetupBoardUpdate(action); });
    BindCommand("GameMemoryOptions", [this] { GameMemoryOptionsExecute(); });
    BindCommand(
        "ControlPause", [this] { ControlPauseExecute(); },
        [this](TAction& action) { ControlPauseUpdate(action); });
    BindCommand(
        "ControlResume", [this] { ControlResumeExecute(); },
        [this](TAction& action) { ControlResumeUpdate(action); });
    BindCommand(
        "ComputerSuggest", [this] { ComputerSuggestExecute(); },
        [this](TAction& action) { ComputerSuggestUpdate(action); });
    BindCommand(
        "ComputerPlayNow", [this] { ComputerPlayNowExecute(); },
        [this](TAction& action) { ComputerPlayNowUpdate(action); });
    const std::pair<const char*, int> players[] = {{"ComputerPlaysNone", 0},
                                                   {"ComputerPlaysWhite", 1},
                                                   {"ComputerPlaysBlack", 2},
                                                   {"ComputerPlaysBoth", 3}};
    for (auto [name, player] : players)
        BindCommand(
            name, [this, player] { ComputerPlaysExecute(player); },
            TickedWhen([this, player] { return game_->ComputerPlayer() == player; }));
    const std::pair<const char*, int> levels[] = {
        {"LevelEasy", profile_.Texts.EasyDepth},
        {"LevelMedium", profile_.Texts.MediumDepth},
        {"LevelDifficult", profile_.Texts.DifficultDepth}};
    for (auto [name, depth] : levels)
        BindCommand(
            name, [this, depth] { LevelExecute(depth); },
            TickedWhen([this, depth] { return game_->SearchDepth() == depth; }));
    BindCommand(
        "LevelCustom", [this] { LevelCustomExecute(); }, TickedWhen([this] {
            const int depth = game_->SearchDepth();
            const TProgramTexts& texts = profile_.Texts;
            return depth != texts.EasyDepth && depth != texts.MediumDepth &&
                   depth != texts.DifficultDepth;
        }));
    BindCommand(
        "HistoryFirst", [this] { HistoryFirstExecute(); },
        EnabledWhen([this] { return game_->CanUndo(); }));
    BindCommand(
        "HistoryBackward", [this] { HistoryBackwardExecute(); },
        EnabledWhen([this] { return game_->CanUndo(); }));
    BindCommand(
        "HistoryFoward", [this] { HistoryFowardExecute(); },
        EnabledWhen([this] { return game_->CanRedo(); }));
    BindCommand(
        "HistoryLast", [this] { HistoryLastExecute(); },
        EnabledWhen([this] { return game_->CanRedo(); }));
    const std::pair<const char*, TPlayer> moveHere[] = {{"HistoryMoveToBlack", plSecond},
                                                        {"HistoryMoveToWhite", plFirst}};
    for (auto [name, player] : moveHere)
        BindCommand(
            name, [this, player] { HistoryMoveToExecute(player); }, EnabledWhen([this, player] {
                return game_->CanGotoMove(player, SelectedHistoryRow() + 1);
            }));
    BindCommand(
        "HistoryCopy", [this] { HistoryCopyExecute(); },
        [this](TAction& action) { HistoryCopyUpdate(action); });
    const std::pair<const char*, int> sizes[] = {{"BoardSizeSmall", profile_.SquareSizes[0]},
                                                 {"BoardSizeMedium", profile_.SquareSizes[1]},
                                                 {"BoardSizeLarge", profile_.SquareSizes[2]}};
    for (auto [name, size] : sizes)
        BindCommand(
            name, [this, size] { BoardSizeExecute(size); },
            TickedWhen([this, size] { return game_->SquareSize() == size; }));
    const std::pair<const char*, int> angles[] = {
        {"Rotate000", 0}, {"Rotate090", 90}, {"Rotate180", 180}, {"Rotate270", 270}};
    for (auto [name, angle] : angles)
        BindCommand(
            name, [this, angle] { RotateExecute(angle); },
            TickedWhen([this, angle] { return game_->BoardAngle() == angle; }));
    BindCommand("RotateClockwise", [this] { RotateExecute(game_->BoardAngle() + 90); });
    BindCommand("RotateConterClockwise", [this] { RotateExecute(game_->BoardAngle() - 90); });
    BindCommand(
        "ViewSelectablePositions", [this] { ViewSelectablePositionsExecute(); },
        TickedWhen([this] { return game_->MarkSelectableSquares(); }));
    BindCommand("ViewFullScreen", [this] { ViewFullScreenExecute(); });
    BindCommand("HelpAbout", [this] { HelpAboutExecute(); });

    connect(btnPlaySelection_, &QPushButton::clicked, this, &TMainFormBase::btnPlaySelectionClick);
    connect(btnClearSelection_, &QPushButton::clicked, this,
            &TMainFormBase::btnClearSelectionClick);
    connect(btnApplyChanges_, &QPushButton::clicked, this, &TMainFormBase::btnApplyChangesClick);
    connect(btnRevertChanges_, &QPushButton::clicked, this, &TMainFormBase::btnRevertChangesClick);
    connect(findChild<QToolButton*>(QStringLiteral("btnClearBoard")), &QToolButton::clicked, this,
            &TMainFormBase::btnClearBoardClick);
}

int TMainFormBase::SelectedHistoryRow() const {
    const QModelIndexList selected = history_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TMainFormBase::GameNewExecute() {
    game_->EndSuggestion();
    if (QuerySaveGame())
        game_->NewGame();
}

// The game is paused while a file dialog is open, and runs on whatever the dialog did.
void TMainFormBase::WithFileDialog(QFileDialog& dialog,
                                   const std::function<void(const std::string&)>& use) {
    if (game_->Playing()) {
        dialogPaused_ = true;
        game_->SetPaused(true);
    }
    auto resume = [this] {
        if (dialogPaused_) {
            dialogPaused_ = false;
            game_->SetPaused(false);
        }
    };
    WithFinally(
        [&] {
            PrepareFileDialog(dialog, gameFolder_, chosenNames_[&dialog]);
            QString fileName;
            const bool chosen = RunFileDialog(dialog, fileName);
            // A completion list still open when the dialog was accepted would stay on screen; its
            // owner is not always the dialog, and no other popup is open once a modal dialog ends.
            for (QWidget* popup : QApplication::topLevelWidgets())
                if (popup->windowType() == Qt::Popup && popup->isVisible())
                    popup->hide();
            // Nothing activates the window again once a modal dialog is gone.
            activateWindow();
            if (chosen) {
                const QFileInfo file(fileName);
                chosenNames_[&dialog] = file.fileName();
                use(QFile::encodeName(fileName).toStdString());
                gameFolder_ = file.absolutePath();
            }
        },
        [&] { resume(); });
}

void TMainFormBase::GameOpenExecute() {
    game_->EndSuggestion();
    if (profile_.SaveQueryBeforeFullScreen) {
        if (!QuerySaveGame())
            return;
        SetFullScreen(false);
    } else {
        SetFullScreen(false);
        if (!QuerySaveGame())
            return;
    }
    WithFileDialog(*openDialog_, [this](const std::string& fileName) {
        game_->LoadFromFile(fileName, Application().Title().toStdString());
    });
}

void TMainFormBase::GameSaveExecute() {
    SetFullScreen(false);
    WithFileDialog(*saveDialog_, [this](const std::string& fileName) {
        game_->SaveToFile(fileName, Application().Title().toStdString());
    });
}

void TMainFormBase::GameSetupBoardExecute() {
    if (setupBackup_)
        setupBackup_->Clear();
    else
        setupBackup_ = std::make_unique<TMemoryStream>();
    game_->SaveToStream(*setupBackup_);
    setupBackup_->SetPosition(0);
    game_->SetBoardMode(gbmSetup);
}

void TMainFormBase::GameSetupBoardUpdate(TAction& action) {
    action.setEnabled(game_->BoardMode() == gbmPlay);
}

void TMainFormBase::GameMemoryOptionsExecute() {
    int mb = static_cast<int>(game_->MaxMemory() / 1048576u);
    if (TMemoryOptionsDialog::Execute(mb))
        game_->SetMaxMemory(static_cast<uint32_t>(mb) * 1048576u);
}

void TMainFormBase::ControlPauseExecute() {
    game_->SetPaused(true);
}

void TMainFormBase::ControlPauseUpdate(TAction& action) {
    action.setEnabled(game_->Playing());
}

void TMainFormBase::ControlResumeExecute() {
    game_->SetPaused(false);
}

void TMainFormBase::ControlResumeUpdate(TAction& action) {
    action.setEnabled(game_->BoardMode() == gbmPlay && game_->Paused() && !game_->IsGameOver());
}

void TMainFormBase::ComputerSuggestExecute() {
    // The window goes on answering while the board searches; a close, Esc or a new game
    // ends the suggestion, and then nothing is selected.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    WithFinally([&] { game_->SelectMoveIndex(game_->SuggestMove(profile_.SuggestDepth)); },
                [this] { QGuiApplication::restoreOverrideCursor(); });
}

void TMainFormBase::ComputerSuggestUpdate(TAction& action) {
    action.setEnabled(game_->Playing() && !game_->IsComputerTurn() && !game_->Suggesting());
}

void TMainFormBase::ComputerPlayNowExecute() {
    game_->PlayNow();
}

void TMainFormBase::ComputerPlayNowUpdate(TAction& action) {
    action.setEnabled(game_->Thinking());
}

void TMainFormBase::ComputerPlaysExecute(int computerPlayer) {
    game_->SetComputerPlayer(static_cast<uint8_t>(computerPlayer));
    UpdateCaption();
}

void TMainFormBase::LevelExecute(int searchDepth) {
    game_->SetSearchDepth(searchDepth);
    UpdateCaption();
}

void TMainFormBase::LevelCustomExecute() {
    int depth = game_->SearchDepth();
    if (!TSearchDepthDialog::Execute(depth))
        return;
    game_->SetSearchDepth(depth);
    UpdateCaption();
}

void TMainFormBase::HistoryFirstExecute() {
    game_->UndoAll();
}
void TMainFormBase::HistoryBackwardExecute() {
    game_->Undo();
}
void TMainFormBase::HistoryFowardExecute() {
    game_->Redo();
}
void TMainFormBase::HistoryLastExecute() {
    game_->RedoAll();
}

void TMainFormBase::HistoryMoveToExecute(TPlayer player) {
    game_->GotoMove(player, SelectedHistoryRow() + 1);
}

void TMainFormBase::HistoryCopyExecute() {
    CopyGameRecord(*source_);
}

void TMainFormBase::BoardSizeExecute(int squareSize) {
    game_->SetSquareSize(squareSize);
}

void TMainFormBase::RotateExecute(int angle) {
    game_->SetBoardAngle(angle);
}

void TMainFormBase::ViewSelectablePositionsExecute() {
    game_->SetMarkSelectableSquares(!game_->MarkSelectableSquares());
}

void TMainFormBase::ViewFullScreenExecute() {
    SetFullScreen(true);
}

void TMainFormBase::HelpAboutExecute() {
    TAboutDialog::Execute();
}

void TMainFormBase::btnPlaySelectionClick() {
    game_->PlaySelection();
}
void TMainFormBase::btnClearSelectionClick() {
    game_->ClearSelection();
}

void TMainFormBase::btnApplyChangesClick() {
    setupBackup_.reset();
    game_->SetTurn(btnBlackTurn_->isChecked() ? plSecond : plFirst);
    game_->SetBoardMode(gbmPlay);
}

void TMainFormBase::btnRevertChangesClick() {
    game_->SetBoardMode(gbmPlay);
    if (setupBackup_)
        game_->LoadFromStream(*setupBackup_);
    setupBackup_.reset();
}

void TMainFormBase::btnClearBoardClick() {
    game_->ClearBoard();
    btnBlackTurn_->setChecked(true);
    btnWhiteTurn_->setChecked(false);
}
