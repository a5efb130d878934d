/*
 * Builds the main window and keeps its fixed size in step with the board, the side panel shown and
 * the tool bar. The constructor turns the action table into actions, builds menus, tool bar and
 * panels around them, and then binds the window's own commands. Those commands change a tick or a
 * panel and, where the layout is affected, end in FitToContents, which recomputes the sizes. The
 * game's values come in through the update methods, which turn them into texts, times and
 * pictures; the window reads them from its arguments and keeps no copy of the game.
 */
#include "apps/othello/MainForm.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QSoundEffect>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "apps/othello/DisplayTexts.h"
#include "apps/othello/FormatTime.h"
#include "apps/othello/GameLog.h"
#include "apps/othello/GameRecord.h"
#include "apps/othello/HelpAddresses.h"
#include "apps/othello/HistoryList.h"
#include "apps/othello/MainConstants.h"
#include "apps/dialogs/GameFinishDialog.h"
#include "platform/gui/Actions.h"
#include "platform/gui/Application.h"
#include "tools/pictures/ResourceNames.h"

namespace {

// Sizes of the window layout, in pixels.
constexpr int ToolbarHeight = 36;
constexpr int StateInfoHeight = 37;
constexpr int LeftSpacerWidth = 4;
constexpr int RightSpacerWidth = 6;
// Room for the clock (47), one pause or resume button (23) and the No Move button (73): 143 pixels
// together.
constexpr int TimePanelWidth = 151;
// The list's columns take 42 + 80 + 80 = 202 pixels, which leaves 20 for the frame and a scroll
// bar.
constexpr int HistoryPanelWidth = 222;
// A setup button's width and a margin of 2 on both sides, 135 in all; it must change together with
// SetupButton and the bar's margins.
constexpr int SetupBarWidth = 131 + 2 * 2;
// The board at its design size: squares of 50 pixels, margins 20, 25 and 30.
constexpr int DesignBoardWidth = 8 * MediumSquareSize + 2 * 20;
// With squares of 50 the board is 440 wide and 455 high.
constexpr int DesignBoardHeight = 8 * MediumSquareSize + 25 + 30;

// Tahoma where it is installed, else the closest narrow face there is, so that the texts
// keep to the widths the layout gives them.
QString TahomaOrClosest() {
    // The first installed face in the list wins, so the order is the order of preference. The font
    // database needs the application object to exist already.
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"Tahoma", "DejaVu Sans Condensed", "Liberation Sans Narrow",
                             "Liberation Sans", "Arial"})
        if (installed.contains(QString::fromLatin1(face)))
            return QString::fromLatin1(face);
    // With none of the faces installed, the application's default family is used.
    return QFont().family();
}

// The window's normal font (Tahoma 8 points), set explicitly so that the command panels do
// not inherit the state line's bold.
QFont NormalFont() {
    QFont font(TahomaOrClosest(), 8);
    // The constructor leaves the weight open, and an open weight is taken from the parent widget;
    // setting it here, even to normal, stops that.
    font.setBold(false);
    return font;
}

// The size is in pixels, not points, so the text fits the fixed row heights at any screen
// resolution.
QFont TahomaBold(int pixelHeight) {
    QFont font(TahomaOrClosest());
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}

// The cells of an image list stored as one strip of square cells.
std::vector<QPixmap> ImageList(const char* file, int cellSize) {
    const QPixmap strip(QString::fromLatin1(pictures::kFlipstonePrefix) + QString::fromLatin1(file));
    std::vector<QPixmap> cells;
    // An incomplete cell at the end is dropped: a strip 100 wide with cells of 24 gives four cells
    // and ignores the last 4 pixels. A picture that failed to load has width 0 and gives an empty
    // list. The cell size must be above zero, or the loop would not advance.
    for (int x = 0; x + cellSize <= strip.width(); x += cellSize)
        cells.push_back(strip.copy(x, 0, cellSize, cellSize));
    return cells;
}

QPixmap Glyph(const char* file) {
    return QPixmap(QString::fromLatin1(pictures::kFlipstonePrefix) + QString::fromLatin1(file));
}

QPixmap CellOf(const std::vector<QPixmap>& list, int index) {
    // An index outside the list, such as the -1 of an action without a picture, gives a null
    // pixmap instead of reading past the end.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : QPixmap();
}

// A layout without margins or spacing: the layout's pixel sizes place the children.
template <typename Layout>
Layout* TightLayout(QWidget* parent) {
    // Passing the parent installs the layout on it, and the parent then owns the layout.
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
    // The buttons arrive without a parent; from here the panel owns them and hands them its font.
    left->setParent(panel);
    right->setParent(panel);
    // Two buttons of 93 in a panel of 189 leave a gap of 3 between them, and 4 from the top
    // centres a height of 25 in 33.
    left->move(0, 4);
    right->move(189 - 93, 4);
    panel->hide();
    return panel;
}

QToolButton* SetupButton(QToolBar* bar, const char* name, const char* caption, bool toggle,
                         const QPixmap& image) {
    auto* button = new QToolButton(bar);
    button->setIcon(QIcon(image));
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(40, 40));
    button->setFixedSize(131, 46);
    // Toggle buttons stay down after a click; the handlers for pieces and turn rely on that state.
    button->setCheckable(toggle);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    // Fixed single border, system menu and minimise box only: the window sizes itself.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    move(119, 63);
    OpenAddress = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
    LogProgramPath = QCoreApplication::applicationFilePath();
    // Qt returns an empty path when it knows no such location; the fallback folder is then left
    // unset.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        LogFallbackFolder = QDir(data).filePath(QStringLiteral("QUELLWICK"));
    PlaySound = [this](const QString& resource) {
        // A new sound cuts off the one still playing, so quick moves do not pile up.
        StopSounds();
        // One effect is kept per resource and reused. The name is a reference into the map, so the
        // effect created below is stored there too; the window owns it as its parent.
        QSoundEffect*& effect = sounds_[resource];
        if (!effect) {
            effect = new QSoundEffect(this);
            // A resource path such as ":/a.wav" becomes "qrc:/a.wav", the URL form for files built
            // into the program.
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

    // The order matters: actions take their pictures from the loaded lists, menus and tool bar
    // look the actions up by name, and binding needs the actions as well.
    LoadImages();
    CreateActions();
    CreateMenus();
    CreateToolbar();
    CreateStateLine();
    CreateHistoryPanel();
    CreateSetupBar();
    BindWindowCommands();

    // Connected after the action list, so the actions are up to date when it runs.
    connect(&Application(), &TApplication::Idle, this, &TMainForm::ApplicationEventsIdle);

    GameResize();
    // The bound update handlers read the setup bar, the tool bar and the history list, so this
    // must come after all of them are built.
    UpdateActions();
}

TMainForm::~TMainForm() = default;

// Callers use the result without a check, so a name passed here must stand in the MainActions
// table; renaming an action there means changing it here too.
TAction* TMainForm::Action(const QString& name) const { return actionList_->Find(name); }

void TMainForm::LoadImages() {
    // The normal, hot and disabled strips share one numbering: an action's image index picks the
    // same cell from all three.
    toolbarImages_ = ImageList(pictures::kToolbarImages, pictures::kToolbarImageSize);
    hotToolbarImages_ = ImageList(pictures::kHotToolbarImages, pictures::kToolbarImageSize);
    disabledToolbarImages_ = ImageList(pictures::kDisabledToolbarImages, pictures::kToolbarImageSize);
    // The cells are used by position: 0 and 1 are the black and white piece, 2 and 3 the pictures
    // for Black's and White's turn, 4 the cleared board.
    pieceImages_ = ImageList(pictures::kPieceImages, pictures::kPieceImageSize);
    thinkIcons_ = ImageList(pictures::kThinkIcons, pictures::kThinkIconSize);
}

void TMainForm::CreateActions() {
    actionList_ = new TActionList(this);
    actionList_->setObjectName(QStringLiteral("ActionList"));
    // Keyed by category, so radio actions of one category exclude each other, and two independent
    // sets need different categories.
    std::map<QString, QActionGroup*> radioGroups;
    for (const TActionInfo& info : MainActions()) {
        TAction* action = actionList_->Add(QString::fromLatin1(info.name),
                                           QString::fromUtf8(info.caption),
                                           QString::fromLatin1(info.category));
        QList<QKeySequence> keys;
        for (const char* shortcut : info.shortcuts)
            keys.append(QKeySequence(QString::fromLatin1(shortcut)));
        action->setShortcuts(keys);
        // The first character is read directly, so a hint may be empty but must not be null.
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
            // A category's first radio action finds a null entry and creates the group; later ones
            // join it.
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        addAction(action); // shortcuts work while the menus are closed
    }
}

void TMainForm::AddMenuEntries(QMenu* menu, const std::vector<TMenuEntry>& entries) {
    for (const TMenuEntry& entry : entries) {
        // The sub-menu title is tested first, so an entry that has one is treated as a sub-menu
        // whatever its name is.
        if (entry.subMenuTitle) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(entry.subMenuTitle));
            actionList_->AttachMenu(sub);
            // The call repeats itself for the nested entries, so sub-menus may be nested to any
            // depth.
            AddMenuEntries(sub, entry.entries);
        } else if (QString::fromLatin1(entry.name) == QLatin1String(MenuSeparator)) {
            menu->addSeparator();
        } else {
            // Menus and tool bar share the same action object, so a tick or a disabled state shows
            // in all places at once.
            menu->addAction(Action(QString::fromLatin1(entry.name)));
        }
    }
}

void TMainForm::CreateMenus() {
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    for (const TMenuInfo& info : MainMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(info.title));
        actionList_->AttachMenu(menu);
        AddMenuEntries(menu, info.entries);
    }
    // This menu hangs on no menu bar title; the history list opens it on a context-menu request.
    historyPopupMenu_ = new QMenu(this);
    historyPopupMenu_->setObjectName(QStringLiteral("HistoryPopupMenu"));
    actionList_->AttachMenu(historyPopupMenu_);
    AddMenuEntries(historyPopupMenu_, HistoryPopupEntries());
}

void TMainForm::CreateToolbar() {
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
        // The texts are compared, not the pointers, since equal literals need not share an
        // address.
        if (QString::fromLatin1(name) == QLatin1String(MenuSeparator)) {
            toolbar_->addSeparator();
            continue;
        }
        toolbar_->addAction(Action(QString::fromLatin1(name)));
        // The tool bar makes the button itself when an action is added, so it has to be asked for
        // it before its size can be set.
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(Action(QString::fromLatin1(name))))) {
            button->setFixedSize(31, 30);
            button->setAutoRaise(true);
        }
    }
}

void TMainForm::CreateStateLine() {
    gameHost_ = new QWidget(clientPanel_);
    gameHost_->setObjectName(QStringLiteral("GameHost"));

    stateInfo_ = new QFrame(gameHost_);
    stateInfo_->setObjectName(QStringLiteral("StateInfo"));
    stateInfo_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    stateInfo_->setFixedHeight(StateInfoHeight);
    // The labels inside inherit this bold font; the command panels and the No Move button set the
    // normal font for themselves.
    stateInfo_->setFont(TahomaBold(16));
    auto* line = TightLayout<QHBoxLayout>(stateInfo_);

    leftSpacer_ = Spacer(stateInfo_, LeftSpacerWidth, "LeftSpacer");
    suggestionCommands_ =
        CommandPanel(stateInfo_, "SuggestionCommands",
                     CommandButton(nullptr, "btnPlaySelection", "Play Selection"),
                     CommandButton(nullptr, "btnClearSelection", "Clear Selection"));
    setupCommands_ = CommandPanel(stateInfo_, "SetupCommands",
                                  CommandButton(nullptr, "btnApplyChanges", "Apply Changes"),
                                  CommandButton(nullptr, "btnRevertChanges", "Revert Changes"));
    state_ = new QLabel(stateInfo_);
    state_->setObjectName(QStringLiteral("State"));

    timePanel_ = new QWidget(stateInfo_);
    timePanel_->setObjectName(QStringLiteral("TimePanel"));
    timePanel_->setFixedWidth(TimePanelWidth);
    auto* clock = TightLayout<QHBoxLayout>(timePanel_);
    btnNoMove_ = new QPushButton(QStringLiteral("No Move"), timePanel_);
    btnNoMove_->setObjectName(QStringLiteral("btnNoMove"));
    btnNoMove_->setFixedSize(73, 25);
    btnNoMove_->setFont(NormalFont());
    btnNoMove_->hide();
    thinkIcon_ = new QWidget(timePanel_);
    thinkIcon_->setObjectName(QStringLiteral("ThinkIcon"));
    thinkIcon_->setFixedSize(34, 33);
    thinkIcon_->hide();
    // The icon is a plain widget without drawing code of its own; the filter lets the window paint
    // it in eventFilter.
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
    btnPause_->setIcon(QIcon(Glyph(pictures::kPauseGlyph)));
    btnResume_->setIcon(QIcon(Glyph(pictures::kResumeGlyph)));
    // One button shows at the start; after that ApplicationEventsIdle shows or hides both by what
    // their commands allow.
    btnResume_->hide();
    // The buttons run the same actions as the menu, so there is one place where pausing and
    // resuming are handled.
    connect(btnPause_, &QToolButton::clicked, this, [this] { Action(QStringLiteral("ControlPause"))->Execute(); });
    connect(btnResume_, &QToolButton::clicked, this, [this] { Action(QStringLiteral("ControlResume"))->Execute(); });
    elapsedTime_ = new QLabel(QStringLiteral("00:00"), timePanel_);
    elapsedTime_->setObjectName(QStringLiteral("ElapsedTime"));
    elapsedTime_->setFixedWidth(47);
    elapsedTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch comes first and pushes the controls to the right edge; hidden ones take no room,
    // so the clock stays in place.
    clock->addStretch();
    // A braced list in a for loop needs one element type, hence the casts to QWidget.
    for (QWidget* widget : {static_cast<QWidget*>(btnNoMove_), thinkIcon_,
                            static_cast<QWidget*>(btnPause_), static_cast<QWidget*>(btnResume_),
                            static_cast<QWidget*>(elapsedTime_)})
        clock->addWidget(widget);

    rightSpacer_ = Spacer(stateInfo_, RightSpacerWidth, "RightSpacer");
    line->addWidget(leftSpacer_);
    line->addWidget(suggestionCommands_);
    line->addWidget(setupCommands_);
    // The stretch gives the state text all the width that the panels beside it leave over, and it
    // shrinks when a command panel appears.
    line->addWidget(state_, 1);
    line->addWidget(timePanel_);
    line->addWidget(rightSpacer_);

    board_ = new QWidget(gameHost_);
    board_->setObjectName(QStringLiteral("Game"));
    board_->setFixedSize(DesignBoardWidth, DesignBoardHeight);
    // The counter and the turn icon are children of the board, so they move with it and stand in
    // no layout.
    piecesCount_ = new QLabel(board_);
    piecesCount_->setObjectName(QStringLiteral("PiecesCount"));
    turnIcon_ = new QLabel(board_);
    turnIcon_->setObjectName(QStringLiteral("TurnIcon"));
    turnIcon_->setFixedSize(50, 50);
    turnIcon_->setAlignment(Qt::AlignCenter);
    turnIcon_->hide();
}

void TMainForm::CreateHistoryPanel() {
    historyPanel_ = new QWidget(clientPanel_);
    historyPanel_->setObjectName(QStringLiteral("HistoryPanel"));
    historyPanel_->setFixedWidth(HistoryPanelWidth);
    auto* column = TightLayout<QVBoxLayout>(historyPanel_);

    historyTime_ = new QFrame(historyPanel_);
    historyTime_->setObjectName(QStringLiteral("HistoryTime"));
    historyTime_->setFont(TahomaBold(16));
    // The same height as the state line, so the history list starts level with the board beside
    // it.
    historyTime_->setFixedHeight(StateInfoHeight);
    auto* times = TightLayout<QHBoxLayout>(historyTime_);
    time1_ = new QLabel(QStringLiteral("0:00:00"), historyTime_);
    time1_->setObjectName(QStringLiteral("Time1"));
    auto* label1 = new QLabel(historyTime_);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFixedWidth(5);
    time2_ = new QLabel(QStringLiteral("0:00:00"), historyTime_);
    time2_->setObjectName(QStringLiteral("Time2"));
    for (QLabel* time : {time1_, time2_})
        time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Equal stretch halves the remaining width between the two totals, with the 5-pixel label as
    // the gap.
    times->addWidget(time1_, 1);
    times->addWidget(label1);
    times->addWidget(time2_, 1);

    history_ = new QTreeWidget(historyPanel_);
    history_->setObjectName(QStringLiteral("History"));
    history_->setRootIsDecorated(false);
    history_->setUniformRowHeights(true);
    history_->setSelectionBehavior(QAbstractItemView::SelectRows);
    history_->setSelectionMode(QAbstractItemView::SingleSelection);
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_->setFont(TahomaBold(11));
    history_->setHeaderLabels({QStringLiteral("Turn"), QStringLiteral("Black"), QStringLiteral("White")});
    history_->header()->setSectionsClickable(false);
    history_->header()->setSectionsMovable(false);
    history_->header()->setStretchLastSection(false);
    history_->setColumnWidth(0, 42);
    history_->setColumnWidth(1, 80);
    history_->setColumnWidth(2, 80);
    history_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal's position counts from the viewport, which lies below the
    // header. It is therefore mapped through the viewport; through the list itself the menu would
    // open too high.
    connect(history_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { historyPopupMenu_->popup(history_->viewport()->mapToGlobal(at)); });

    column->addWidget(historyTime_);
    column->addWidget(history_, 1);
}

void TMainForm::CreateSetupBar() {
    boardSetupBar_ = new QToolBar(QStringLiteral("Pieces"), clientPanel_);
    boardSetupBar_->setObjectName(QStringLiteral("BoardSetupBar"));
    boardSetupBar_->setOrientation(Qt::Vertical);
    boardSetupBar_->setMovable(false);
    boardSetupBar_->setFloatable(false);
    // These margins are the 2 * 2 in SetupBarWidth.
    boardSetupBar_->setContentsMargins(2, 2, 2, 2);
    boardSetupBar_->setFixedWidth(SetupBarWidth);
    SetupButton(boardSetupBar_, "btnClearBoard", "Clear Board", false, CellOf(pieceImages_, 4));
    boardSetupBar_->addSeparator();
    btnBlackPiece_ = SetupButton(boardSetupBar_, "btnBlackPiece", "Black Piece", true, CellOf(pieceImages_, 0));
    btnWhitePiece_ = SetupButton(boardSetupBar_, "btnWhitePiece", "White Piece", true, CellOf(pieceImages_, 1));
    boardSetupBar_->addSeparator();
    btnBlackTurn_ = SetupButton(boardSetupBar_, "btnBlackTurn", "Black Plays First", true, CellOf(pieceImages_, 2));
    btnWhiteTurn_ = SetupButton(boardSetupBar_, "btnWhiteTurn", "White Plays First", true, CellOf(pieceImages_, 3));
    // Black is only the starting choice; ArrangeForBoardMode sets the pair from the actual turn
    // when setup begins.
    btnBlackTurn_->setChecked(true);
    // The clicked signal comes from a press and not from setChecked, so the handlers can change
    // the other button without setting each other off.
    for (QToolButton* button : {btnBlackPiece_, btnWhitePiece_})
        connect(button, &QToolButton::clicked, this, [this, button] { PieceButtonClicked(button); });
    for (QToolButton* button : {btnBlackTurn_, btnWhiteTurn_})
        connect(button, &QToolButton::clicked, this, [this, button] { TurnButtonClicked(button); });
    boardSetupBar_->hide();
}

// At most one piece is down. With Black down, pressing White lifts Black; pressing Black again
// lifts it and leaves no piece chosen.
void TMainForm::PieceButtonClicked(QToolButton* button) {
    // The click already toggled this one; the other of the pair goes up.
    if (button->isChecked())
        (button == btnBlackPiece_ ? btnWhitePiece_ : btnBlackPiece_)->setChecked(false);
}

void TMainForm::TurnButtonClicked(QToolButton* button) {
    // Exactly one turn is down: pressing the one that is down changes nothing.
    button->setChecked(true);
    (button == btnBlackTurn_ ? btnWhiteTurn_ : btnBlackTurn_)->setChecked(false);
}

void TMainForm::BindWindowCommands() {
    // Either handler may be left out, and the action's own is then not touched. The inner lambdas
    // copy the member pointers, because the parameters are gone by the time a command runs.
    auto bind = [this](const char* name, void (TMainForm::*execute)(),
                       void (TMainForm::*update)() = nullptr) {
        TAction* action = Action(QString::fromLatin1(name));
        if (execute)
            action->OnExecute = [this, execute] { (this->*execute)(); };
        if (update)
            action->OnUpdate = [this, update] { (this->*update)(); };
    };
    bind("ControlEnableSounds", &TMainForm::ControlEnableSoundsExecute);
    bind("HistoryShow", &TMainForm::HistoryShowExecute, &TMainForm::HistoryShowUpdate);
    bind("HistoryShowTimes", &TMainForm::HistoryShowTimesExecute);
    bind("ViewToolbar", &TMainForm::ViewToolbarExecute, &TMainForm::ViewToolbarUpdate);
    bind("HelpRules", &TMainForm::HelpRulesExecute);
    bind("HelpHomePage", &TMainForm::HelpHomePageExecute);
    bind("GameExit", &TMainForm::GameExitExecute);
    // Just the enabled state is bound here; the execute handler is left as it is.
    bind("HistoryCopy", nullptr, &TMainForm::HistoryCopyUpdate);
}

void TMainForm::UpdateActions() { actionList_->UpdateAll(); }

// The move sounds read the tick.
void TMainForm::ControlEnableSoundsExecute() {
    QAction* action = Action(QStringLiteral("ControlEnableSounds"));
    action->setChecked(!action->isChecked());
}

// The flag holds the user's choice apart from what is on screen: setup mode hides the panel
// without changing the flag, and ArrangeForBoardMode uses it to bring the panel back.
void TMainForm::HistoryShowExecute() {
    showHistory_ = !showHistory_;
    historyPanel_->setVisible(showHistory_);
    HistoryShowUpdate();
    FitToContents();
}

void TMainForm::HistoryShowUpdate() {
    QAction* action = Action(QStringLiteral("HistoryShow"));
    action->setChecked(showHistory_);
    // History and setup bar share one place beside the board, so the command is off while the
    // setup bar is there.
    action->setEnabled(boardSetupBar_->isHidden());
}

// The history list shows the times while this is ticked; it is rebuilt at the board's next
// history change.
void TMainForm::HistoryShowTimesExecute() {
    QAction* action = Action(QStringLiteral("HistoryShowTimes"));
    action->setChecked(!action->isChecked());
}

void TMainForm::ViewToolbarExecute() {
    // isHidden tells whether the widget itself was put away. isVisible would be false for every
    // child until the window is shown, and the constructor already computes sizes before that.
    toolbar_->setVisible(toolbar_->isHidden());
    ViewToolbarUpdate();
    FitToContents();
}

void TMainForm::ViewToolbarUpdate() {
    Action(QStringLiteral("ViewToolbar"))->setChecked(!toolbar_->isHidden());
}

void TMainForm::HelpRulesExecute() { OpenAddress(QString::fromLatin1(RulesPageAddress)); }

void TMainForm::HelpHomePageExecute() { OpenAddress(QString::fromLatin1(HomePageAddress)); }

void TMainForm::GameExitExecute() { close(); }

void TMainForm::GameResize() {
    if (!fullScreen_) {
        // At the design size the host is 440 + 1 = 441 wide and 37 + 455 = 492 high. Both side
        // panels then start at x = 441 and are 493 high, so they overlap if shown together.
        gameHost_->setFixedSize(board_->width() + 1, StateInfoHeight + board_->height());
        stateInfo_->setGeometry(0, 0, gameHost_->width(), StateInfoHeight);
        board_->move(0, StateInfoHeight);
        for (QWidget* side : {historyPanel_, static_cast<QWidget*>(boardSetupBar_)})
            side->setGeometry(gameHost_->width(), 0, side->width(), gameHost_->height() + 1);
    }
    FitToContents();
}

void TMainForm::FitToContents() {
    // Only one of the side panels shows at a time.
    int width = gameHost_->width();
    // At the design size the width is 441 + 222 = 663 with the history, 441 + 135 = 576 with the
    // setup bar and 441 with neither.
    if (!historyPanel_->isHidden())
        width += historyPanel_->width();
    else if (!boardSetupBar_->isHidden())
        width += boardSetupBar_->width();
    const int height = gameHost_->height() + 1;
    // The extra pixel separates the tool bar from the panel below: 36 + 1 = 37, or 0 when the tool
    // bar is hidden.
    const int top = toolbar_->isHidden() ? 0 : toolbar_->height() + 1;
    clientPanel_->setGeometry(0, top, width, height);
    // Set even while the tool bar is hidden, so it has the right width when it comes back.
    toolbar_->setGeometry(0, 0, width, ToolbarHeight);
    centralWidget()->setFixedSize(width, top + height);
    // Before the first show the menu bar has not been laid out, so its size hint is used instead
    // of its current height.
    const int menuHeight = menuBar()->sizeHint().height();
    // A fixed size keeps the user from resizing the window, so whatever shows or hides a panel or
    // the tool bar has to call this method afterwards.
    setFixedSize(width, menuHeight + top + height);
}

void TMainForm::HistoryCopyUpdate() {
    Action(QStringLiteral("HistoryCopy"))->setEnabled(history_->topLevelItemCount() > 0);
}

void TMainForm::UpdateCaption(bool setupMode, int computerPlayer, int searchDepth) {
    setWindowTitle(QString::fromStdString(
        CaptionText(ApplicationTitle, setupMode, computerPlayer, searchDepth)));
}

void TMainForm::UpdateStateText(bool gameOver, TPlayer winner, TPlayer turn) {
    state_->setText(QString::fromStdString(StateText(gameOver, winner, turn)));
    // Draws at once, whereas update would wait for the event loop; the new text shows even if the
    // caller goes on working.
    stateInfo_->repaint();
}

void TMainForm::UpdateHistory(IHistorySource& game) {
    UpdateHistoryList(*history_, game, Action(QStringLiteral("HistoryShowTimes"))->isChecked(),
                      firstPlayer_);
    // The left total belongs to whoever moved first, which is White when White opened the game;
    // TimerTimer picks its label by the same rule.
    const TPlayer first = FirstMoverOf(game);
    time1_->setText(QString::fromStdString(FormatTime(game.GetPlayerTime(first), true)));
    time2_->setText(
        QString::fromStdString(FormatTime(game.GetPlayerTime(Opponent(first)), true)));
}

void TMainForm::TimerTimer(IHistorySource& game, bool thinking) {
    elapsedTime_->setText(QString::fromStdString(FormatTime(game.GetTurnTime(), false)));
    if (thinking) {
        // The counter just goes up; ThinkFrameIndex turns it into a frame when the icon is
        // painted.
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

QString TMainForm::WriteGameLog(const std::string& record) {
    return QString::fromStdString(AppendGameLogWithFallback(
        LogProgramPath.toStdString(), LogFallbackFolder.toStdString(), record));
}

// The steps go in by position: write the log, report an error, ask in the finish dialog, start a
// new game. They capture the game and the computer's side by reference, so they must not be kept
// or run after this method returns.
void TMainForm::GameEnded(IGameRecordSource& game, uint8_t computerPlayer) {
    RunGameEnded({
        [&] { WriteGameLog(GetGameRecordText(game)); },
        [](std::exception_ptr error) { Application().HandleException(error); },
        [&] { return TGameFinishDialog::Execute(game.GetWinner(), computerPlayer); },
        [this] { Action(QStringLiteral("GameNew"))->Execute(); },
    });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == thinkIcon_ && event->type() == QEvent::Paint) {
        // Returning true ends the handling of the paint event here; other events, and those of
        // other widgets, take the normal way.
        ThinkIconPaint();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ThinkIconPaint() {
    const QPixmap frame =
        CellOf(thinkIcons_, ThinkFrameIndex(thinkFrame_, static_cast<int>(thinkIcons_.size())));
    // An index without a cell gives a null picture, and the icon then stays blank.
    if (frame.isNull())
        return;
    // Painting on another widget works here because the call comes from within that widget's own
    // paint event; call this from nowhere else.
    QPainter painter(thinkIcon_);
    painter.drawPixmap((thinkIcon_->width() - frame.width()) / 2,
                       (thinkIcon_->height() - frame.height()) / 2, frame);
}

void TMainForm::UpdatePiecesCount(uint32_t blackCount, uint32_t whiteCount) {
    piecesCount_->setText(QString::fromStdString(PiecesCountText(blackCount, whiteCount)));
    // The label stands in no layout, so it must fit itself to the new text, or a longer count
    // would be cut off.
    piecesCount_->adjustSize();
    piecesCount_->repaint();
}

void TMainForm::UpdateTurnIcon(TPlayer turn) {
    // plFirst is White, cell 3; Black gets cell 2, and so does a turn that belongs to nobody.
    turnIcon_->setPixmap(CellOf(pieceImages_, turn == plFirst ? 3 : 2));
}

void TMainForm::ArrangeForBoardMode(bool setupMode, TPlayer turn) {
    if (!setupMode) {
        setupCommands_->hide();
        // Back in play the panel returns only if the user had it on.
        historyPanel_->setVisible(showHistory_);
        boardSetupBar_->hide();
    } else {
        // With nobody to move, Black's button goes down, so exactly one of the pair is pressed on
        // entering setup.
        btnWhiteTurn_->setChecked(turn == plFirst);
        btnBlackTurn_->setChecked(turn != plFirst);
        timePanel_->hide();
        // Reverting needs a saved game to go back to, so the button shows only while a backup
        // exists. It is found by object name, which must match the one given in CreateStateLine.
        findChild<QPushButton*>(QStringLiteral("btnRevertChanges"))->setVisible(setupBackup_ != nullptr);
        state_->clear();
        boardSetupBar_->show();
        historyPanel_->hide();
        setupCommands_->show();
    }
    // Shown panels stand first in the state line, after the left spacer (the line's layout
    // keeps them in that order).
    FitToContents();
}

bool TMainForm::ShowSuggestionCommands(bool selectionIsMove) {
    if (selectionIsMove) {
        // The buttons take the place of the state text while a selected move waits to be played or
        // cleared.
        state_->clear();
        suggestionCommands_->show();
        return false;
    }
    if (suggestionCommands_->isHidden())
        return false;
    suggestionCommands_->hide();
    // True means the buttons have just gone and the state text, cleared when they appeared, has to
    // be written again; false asks nothing of the caller.
    return true;
}

void TMainForm::GameMove() {
    // The tick is read at the moment of the move, so switching sounds on or off takes effect with
    // the next one.
    if (Action(QStringLiteral("ControlEnableSounds"))->isChecked())
        PlaySound(QString::fromLatin1(pictures::kSoundMove));
}

void TMainForm::GameNullMove() {
    if (Action(QStringLiteral("ControlEnableSounds"))->isChecked())
        PlaySound(QString::fromLatin1(pictures::kSoundNullMove));
}

void TMainForm::StopSounds() {
    // An entry can be null, because PlaySound inserts it before the effect is created.
    for (auto& [name, effect] : sounds_)
        if (effect)
            effect->stop();
}

void TMainForm::ApplicationEventsIdle() {
    // The buttons follow the enabled state of their actions, so it must be refreshed first; with
    // both commands disabled, neither button shows.
    btnPause_->setVisible(Action(QStringLiteral("ControlPause"))->isEnabled());
    btnResume_->setVisible(Action(QStringLiteral("ControlResume"))->isEnabled());
}

void TMainForm::CopyGameRecord(IGameRecordSource& game) {
    // The text is the same as the one GameEnded writes to the log; an unfinished game is copied
    // under its "NOT FINISHED:" header.
    QGuiApplication::clipboard()->setText(QString::fromStdString(GetGameRecordText(game)));
}
