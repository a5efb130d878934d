// The main window's widgets: images, actions, menus, tool bar, state line, board place,
// history panel and setup bar, and the window's size following the board's.
#include "apps/shell/MainFormBase.h"

#include <algorithm>

#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "apps/shell/ImageCells.h"
#include "platform/gui/Fonts.h"
#include "tools/pictures/ResourceNames.h"

namespace {

// Sizes of the window layout, in pixels.
constexpr int ToolbarHeight = 36;
// The state line, the board's top edge and the totals above the history all use this height, so
// the history list starts level with the board.
constexpr int StateInfoHeight = 37;
constexpr int LeftSpacerWidth = 4;
constexpr int RightSpacerWidth = 6;
// The cells of an image list stored as one strip of square cells.
std::vector<QPixmap> ImageList(const char* prefix, const char* file, int cellSize) {
    // A picture that cannot be loaded has width 0, so the list comes out empty and CellOf then
    // gives null pictures.
    const QPixmap strip(QString::fromLatin1(prefix) + QString::fromLatin1(file));
    std::vector<QPixmap> cells;
    // Only whole cells are cut: a strip 100 wide with cells of 24 gives four, at 0, 24, 48 and 72,
    // and the last 4 pixels are dropped.
    for (int x = 0; x + cellSize <= strip.width(); x += cellSize)
        cells.push_back(strip.copy(x, 0, cellSize, cellSize));
    return cells;
}

QPixmap Glyph(const char* prefix, const char* file) {
    return QPixmap(QString::fromLatin1(prefix) + QString::fromLatin1(file));
}

// A layout without margins or spacing: the layout's pixel sizes place the children.
template <typename Layout> Layout* TightLayout(QWidget* parent) {
    // Constructed with a parent, the layout installs itself as that widget's layout and is owned
    // by it.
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
    // The buttons arrive without a parent, because they are made before their panel. From here the
    // panel owns them, and they show and hide with it.
    left->setParent(panel);
    right->setParent(panel);
    left->move(0, 4);
    // The right button ends at the panel's right edge: it starts at 96, which leaves 3 pixels
    // after the left one. At y 4, a height of 25 leaves 4 pixels above and below in the panel's
    // 33.
    right->move(189 - 93, 4);
    panel->hide();
    return panel;
}

// What a setup button needs to draw its frame, picture and caption uncut. Its size hint also
// pads the caption with two spaces, for which the layout's width has no room.
int SetupButtonNeeds(const QToolButton& button) {
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    // With a frame of 2 and a caption 60 wide this is 2 * 2 + 40 + 4 + 60 = 108. The caption is
    // measured in the button's current font, so the bar's font must be set before this is asked.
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

// Has to run before CreateActions and CreateSetupBar: both take their pictures out of these lists
// while building, and an empty list would leave them with null pictures without any error.
void TMainFormBase::LoadImages() {
    const char* prefix = profile_.ResourcePrefix;
    toolbarImages_ = ImageList(prefix, pictures::kToolbarImages, pictures::kToolbarImageSize);
    hotToolbarImages_ = ImageList(prefix, pictures::kHotToolbarImages, pictures::kToolbarImageSize);
    disabledToolbarImages_ =
        ImageList(prefix, pictures::kDisabledToolbarImages, pictures::kToolbarImageSize);
    pieceImages_ = ImageList(prefix, pictures::kPieceImages, pictures::kPieceImageSize);
    thinkIcons_ = ImageList(prefix, pictures::kThinkIcons, pictures::kThinkIconSize);
}

// Turns the action tables, first the shared one and then the program's extra commands, into
// actions of one list. The menus, the tool bar and the state line look up or connect to these
// actions, so this comes before CreateMenus, CreateToolbar and CreateStateLine.
void TMainFormBase::CreateActions() {
    actionList_ = new TActionList(this);
    actionList_->setObjectName(QStringLiteral("ActionList"));
    // Needed only to find a category's group while the loop runs; the groups themselves belong to
    // the window and outlive this map.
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
        // The first key is the primary one, which Qt shows beside the menu entry; the others work
        // as alternatives.
        action->setShortcuts(keys);
        // The first character is read without a null test, so a table entry without a hint must
        // hold an empty string, not a null pointer.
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
            // For a category's first radio action the map has just inserted a null pointer.
            // Writing through the reference stores the new group, so later radio actions of the
            // same category join it and exclude one another.
            if (!group) {
                group = new QActionGroup(this);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        addAction(action); // shortcuts work while the menus are closed
    }
    // Looked up after the loop, when the whole table is in the list. Other methods use the kept
    // pointers directly: PlayMoveSound reads the tick of enableSounds_, and CreateStateLine
    // connects its buttons to pause_ and resume_.
    enableSounds_ = &BoundAction("ControlEnableSounds");
    historyShow_ = &BoundAction("HistoryShow");
    showTimes_ = &BoundAction("HistoryShowTimes");
    viewToolbar_ = &BoundAction("ViewToolbar");
    pause_ = &BoundAction("ControlPause");
    resume_ = &BoundAction("ControlResume");
    newGame_ = &BoundAction("GameNew");
}

// Works through the entries in order and calls itself for a submenu, so menus can nest to any
// depth. The submenu title is tested first, so the name of such an entry is not read. Separators
// are recognised by comparing text, not pointers.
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
    // Belongs to no menu bar entry; the history view opens it at the mouse when its context menu
    // is asked for.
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
        // The bar creates the button inside addAction, so its size can be set only afterwards.
        // Should the action be shown by some other kind of widget, the cast gives null and that
        // widget keeps its own size.
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(&action))) {
            button->setFixedSize(31, 30);
            button->setAutoRaise(true);
        }
    }
}

// Builds the board's host with the state line across its top. It needs clientPanel_ as parent and
// the actions made by CreateActions, and it must come before PlaceGame, which puts the board into
// gameHost_.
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
    // Pause is the one that shows at the start. Both buttons get the same place from PlaceClock,
    // so whoever shows one has to hide the other.
    btnResume_->hide();
    // Only the click is passed on. The buttons are not bound to the actions, so they keep their
    // own glyphs and do not turn grey by themselves when an action is disabled.
    connect(btnPause_, &QToolButton::clicked, pause_, &TAction::Execute);
    connect(btnResume_, &QToolButton::clicked, resume_, &TAction::Execute);
    elapsedTime_ = new QLabel(QStringLiteral("00:00"), timePanel_);
    elapsedTime_->setObjectName(QStringLiteral("ElapsedTime"));
    // PlaceClock reads this width back to find the clock's left edge, and where the thinking
    // picture is not first the pause button's place follows from it.
    elapsedTime_->setFixedWidth(47);
    elapsedTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // May be null for a program without such a button; PlaceClock tests for that.
    timePanelButton_ = CreateTimePanelButton();
    // Placed by PlaceClock, not by a layout, which would close up the room of a hidden one.
    timePanel_->installEventFilter(this);

    rightSpacer_ = Spacer(stateInfo_, RightSpacerWidth, "RightSpacer");
    line->addWidget(leftSpacer_);
    line->addWidget(suggestionCommands_);
    line->addWidget(setupCommands_);
    // The one stretching item: it takes what the fixed widths leave. Hidden widgets get no room in
    // the layout, so showing a command panel makes this text 189 pixels narrower.
    line->addWidget(state_, 1);
    line->addWidget(timePanel_);
    line->addWidget(rightSpacer_);
}

// Works from the panel's present size, so it has to run again whenever that size changes.
void TMainFormBase::PlaceClock() {
    const int height = timePanel_->height();
    auto place = [height](QWidget* widget, int left) {
        // Centred vertically, rounding down: in a panel 37 high the picture of 33 stands at 2 and
        // a button of 22 at 7.
        widget->move(left, (height - widget->height()) / 2);
    };
    // Comes first because the buttons' place below may be counted from the clock's new left edge.
    elapsedTime_->setGeometry(timePanel_->width() - elapsedTime_->width(), 0, elapsedTime_->width(),
                              height);
    // Every widget keeps its place while its neighbours come and go. Pause and resume share
    // one place; at most one of them shows.
    const int buttons =
        profile_.ThinkIconFirst ? thinkIcon_->width() + 4 : elapsedTime_->x() - btnPause_->width();
    // In a panel 150 wide the clock starts at 103. With the picture first, it stands at 0 and the
    // buttons at 38; otherwise the buttons stand at 103 - 23 = 80 and the picture at 80 - 34 = 46.
    place(thinkIcon_, profile_.ThinkIconFirst ? 0 : buttons - thinkIcon_->width());
    place(btnPause_, buttons);
    place(btnResume_, buttons);
    // The program's button shows only while the computer does not think: it shares the
    // thinking picture's room.
    if (timePanelButton_)
        place(timePanelButton_, buttons - timePanelButton_->width());
}

// Needs gameHost_ from CreateStateLine. The turn icon is a child of the board, so it moves with it
// and is drawn over it.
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
    // The answer comes back through size. Fixing the board to it lets GameResize read a correct
    // width and height before the window has been shown.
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
    // Fixed totals are packed to the left: at a width of 60 the first covers 0 to 60, the second
    // 65 to 125, and the stretch takes the rest.
    if (profile_.TimeLabelWidth > 0) {
        for (QLabel* time : {time1_, time2_})
            time->setFixedWidth(profile_.TimeLabelWidth);
        times->addWidget(time1_);
        times->addWidget(label1);
        times->addWidget(time2_);
        times->addStretch();
    } else {
        // Equal stretch shares the width: a panel of 200 less the margin of 6 and the gap of 5
        // leaves 189, about 94 for each total.
        times->addWidget(time1_, 1);
        times->addWidget(label1);
        times->addWidget(time2_, 1);
    }

    history_ = new QTreeView(historyPanel_);
    history_->setObjectName(QStringLiteral("History"));
    // In the order of the profile's HistoryColumns: turn, player 2, player 1. Player 1 is White in
    // both programs, so only the other name comes from the profile.
    const QString captions[3] = {QStringLiteral("Turn"), QString::fromLatin1(profile_.Player2Name),
                                 QStringLiteral("White")};
    historyList_ = std::make_unique<THistoryList>(*history_, captions);
    history_->setRootIsDecorated(false);
    // The view then takes one row's height for all, so rows must not differ in height.
    history_->setUniformRowHeights(true);
    history_->setSelectionBehavior(QAbstractItemView::SelectRows);
    history_->setSelectionMode(QAbstractItemView::SingleSelection);
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_->setFont(TahomaBold(11));
    history_->header()->setSectionsClickable(false);
    history_->header()->setSectionsMovable(false);
    // Otherwise the last column would grow to the view's edge and ignore its width from the
    // profile.
    history_->header()->setStretchLastSection(false);
    for (int c = 0; c < 3; ++c)
        history_->setColumnWidth(c, profile_.HistoryColumns[c]);
    history_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(history_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position arrives in the viewport's coordinates, not the view's, which would be off
        // by the header's height. The menu pointer is read at the click, so CreateMenus may run
        // after this method.
        historyPopupMenu_->popup(history_->viewport()->mapToGlobal(at));
    });

    column->addWidget(historyTime_);
    column->addWidget(history_, 1);
}

// Builds the bar in steps that depend on each other: font, buttons, common button width, side
// margins, bar width. It needs the piece pictures from LoadImages.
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
    // pieceButtons_ keeps the order of layout.pieces, so a button's index also finds the piece
    // value it stands for.
    for (const TSetupButton& piece : layout.pieces)
        pieceButtons_.push_back(add(piece, true));
    boardSetupBar_->addSeparator();
    // Kept in a named string because TSetupButton holds bare pointers; SetupButton copies the
    // caption into the button, so the string may end with this method.
    const std::string redFirst = std::string(profile_.Player2Name) + " Plays First";
    btnBlackTurn_ = add({"btnBlackTurn", redFirst.c_str(), layout.turnImages[0], 0}, true);
    btnWhiteTurn_ = add({"btnWhiteTurn", "White Plays First", layout.turnImages[1], 0}, true);
    // Sets up the state that TurnButtonClicked then keeps: one turn button down, the other up.
    btnBlackTurn_->setChecked(true);
    // As wide as the widest caption needs where the face is wider than the layout's.
    const QList<QToolButton*> buttons =
        boardSetupBar_->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^btn")));
    // The list is filtered by name because the bar has a QToolButton of its own for overflowing
    // items. A piece whose name does not start with "btn" would miss the widening. For a layout
    // width of 110 and needs of 98 and 121, both buttons become 121 wide.
    int buttonWidth = layout.buttonWidth;
    for (const QToolButton* button : buttons)
        buttonWidth = std::max(buttonWidth, SetupButtonNeeds(*button));
    for (QToolButton* button : buttons)
        button->setFixedWidth(buttonWidth);
    // The layout's room beside the buttons, less what the style puts there itself.
    boardSetupBar_->setContentsMargins(0, 2, 0, 2);
    // Measured while the side margins are 0, so what the hint has beyond the button is the style's
    // own padding: a hint of 114 for a button of 110 gives 2 on each side.
    const int styleSide = (boardSetupBar_->sizeHint().width() - buttonWidth) / 2;
    // For a layout width of 130 that leaves 20 / 2 - 2 = 8, and 8 + 2 + 110 + 2 + 8 is 130 again.
    // Widened buttons can make this negative; it then stays 0 and the bar grows below.
    const int side = std::max(0, (layout.width - buttonWidth) / 2 - styleSide);
    boardSetupBar_->setContentsMargins(side, 2, side, 2);
    boardSetupBar_->setFixedWidth(std::max(layout.width, boardSetupBar_->sizeHint().width()));
    // Connected to clicked, not toggled: setChecked does not emit clicked, so the handlers can
    // change the other buttons without being called again.
    for (QToolButton* button : pieceButtons_)
        connect(button, &QToolButton::clicked, this,
                [this, button] { PieceButtonClicked(button); });
    for (QToolButton* button : {btnBlackTurn_, btnWhiteTurn_})
        connect(button, &QToolButton::clicked, this, [this, button] { TurnButtonClicked(button); });
    boardSetupBar_->hide();
}

// Keeps at most one piece button down. Pressing the one that is down raises it and leaves none,
// the state for emptying squares, which an ordinary exclusive group would not allow.
void TMainFormBase::PieceButtonClicked(QToolButton* button) {
    // The click already toggled this one; the others go up.
    if (button->isChecked())
        for (QToolButton* other : pieceButtons_)
            if (other != button)
                other->setChecked(false);
}

// Unlike the piece buttons, these may not both be up. A click on the one that is down has already
// raised it, so it is put down again here.
void TMainFormBase::TurnButtonClicked(QToolButton* button) {
    // Exactly one turn is down: pressing the one that is down changes nothing.
    button->setChecked(true);
    (button == btnBlackTurn_ ? btnWhiteTurn_ : btnBlackTurn_)->setChecked(false);
}

// Passes the board's size outward: host, state line, side panels, then the window through
// FitToContents. A board of 400 x 400 gives a host of 401 x 437 and side panels at x 401 with a
// height of 438. In full screen this sizing is skipped.
void TMainFormBase::GameResize() {
    if (!fullScreen_) {
        gameHost_->setFixedSize(game_->width() + 1, StateInfoHeight + game_->height());
        stateInfo_->setGeometry(0, 0, gameHost_->width(), StateInfoHeight);
        game_->move(0, StateInfoHeight);
        // Both panels get the same place, as they take turns showing. The cast gives the two list
        // elements the one type the loop needs.
        for (QWidget* side : {historyPanel_, static_cast<QWidget*>(boardSetupBar_)})
            side->setGeometry(gameHost_->width(), 0, side->width(), gameHost_->height() + 1);
        FitToContents();
    }
    // Runs in both modes, and last, once the board has its place and size.
    PlaceBoardExtras();
}

void TMainFormBase::FitToContents() {
    // Only one of the side panels shows at a time.
    int width = gameHost_->width();
    // isHidden rather than isVisible: before the window's first showing nothing is visible yet,
    // and the panel's width would be left out.
    if (!historyPanel_->isHidden())
        width += historyPanel_->width();
    else if (!boardSetupBar_->isHidden())
        width += boardSetupBar_->width();
    const int height = gameHost_->height() + 1;
    // The extra pixel separates the bar from the client panel: 36 + 1 = 37, or 0 when the bar is
    // hidden and the panel moves up to the top.
    const int top = toolbar_->isHidden() ? 0 : toolbar_->height() + 1;
    clientPanel_->setGeometry(0, top, width, height);
    toolbar_->setGeometry(0, 0, width, ToolbarHeight);
    centralWidget()->setFixedSize(width, top + height);
    // The hint is used because the menu bar may not have its real height before the window is laid
    // out.
    const int menuHeight = menuBar()->sizeHint().height();
    // The window's size is fixed too, so it must match the sum exactly. For a client panel of 581
    // x 438 under the tool bar, the central widget is 581 x 475 and the window is higher by the
    // menu bar.
    setFixedSize(width, menuHeight + top + height);
}
