// test-kind: gui
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/gui/Actions.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/FullScreen.h"
#include "platform/gui/MemoryStatus.h"
#include "platform/gui/SettingsStore.h"
#include "platform/gui/VersionBlock.h"
#include "platform/gui/WindowPlace.h"

namespace {

// Runs the event loop (blocking when idle, as the program's loop does) until condition
// holds or 5 s pass.
bool WaitFor(const std::function<bool()>& condition) {
    // The poll timer does two jobs: it tests the condition every 5 ms, and it wakes a loop that
    // would otherwise sleep with nothing to deliver. The condition is called many times, so it
    // must be cheap and repeatable.
    QDeadlineTimer deadline(5000);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(5);
    // A condition that already holds never starts the loop, so a caller that wants events or an
    // idle pass must wait for something not yet true.
    if (!condition())
        loop.exec();
    // Asked once more, because the loop also ends on the deadline; the result is then false unless
    // the condition has just come true.
    return condition();
}

// Stands in for a main window and keeps the keys that reach it, in order. The base class is not
// called, so the event stays accepted and goes no further.
class KeyRecorder : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};
} // namespace

class AppPlatformTest : public ::testing::Test {
protected:
    // Errors land in the list as "title: message", for example "Flipstone: Cannot pause". The sink
    // captures this, so TearDown has to remove it before the fixture is destroyed.
    void SetUp() override {
        Application().SetTitle("Flipstone");
        Application().SetMessageSink([this](const QString& title, const QString& message) {
            messages << title + ": " + message;
        });
    }
    void TearDown() override { Application().SetMessageSink(nullptr); }
    QStringList messages;
};

TEST_F(AppPlatformTest, DefaultErrorHandlerShowsTheMessageAndSwallowsTheSilentAbort) {
    // Guard returns false for both kinds of error; only the message list tells the silent abort
    // from a real one.
    EXPECT_FALSE(Application().Guard([] { throw EAbort(); }));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(Application().Guard([] { throw EReadError("Stream read error"); }));
    EXPECT_TRUE(Application().Guard([] {}));
    EXPECT_EQ(messages, QStringList{"Flipstone: Stream read error"});
    EXPECT_EQ(QCoreApplication::organizationName(), "QUELLWICK");
    EXPECT_EQ(QCoreApplication::applicationName(), "Flipstone");
}

// Queued calls and timers arrive through event delivery, the idle pass does not; an error
// in any of them is reported once, and the loop runs on.
TEST_F(AppPlatformTest, ErrorsOfQueuedCallsTimersAndTheIdlePassAreReportedOnceAndTheLoopRunsOn) {
    QObject receiver;
    QMetaObject::invokeMethod(
        &receiver, [] { throw EReadError("Queued call failed"); }, Qt::QueuedConnection);
    // The silent abort takes the same route as the failing call before it but must add no message,
    // which is why three are expected below.
    QMetaObject::invokeMethod(
        &receiver, [] { throw EAbort(); }, Qt::QueuedConnection);
    QTimer::singleShot(0, &receiver, [] { throw std::runtime_error("Timer failed"); });
    bool idleFailed = false;
    QObject::connect(&Application(), &TApplication::Idle, &receiver, [&] {
        // Throws on the first idle pass only. There may be many passes before the loop ends, and
        // each throw would add a message of its own.
        if (!std::exchange(idleFailed, true))
            throw std::runtime_error("Idle pass failed");
    });
    bool ranOn = false;
    // Due after the failing calls, so reaching it shows that the loop outlived them.
    QTimer::singleShot(20, &receiver, [&] { ranOn = true; });
    ASSERT_TRUE(WaitFor([&] { return ranOn; }));
    // Queued calls, timers and the idle pass have no fixed order among themselves, so only the set
    // of messages is compared.
    messages.sort();
    EXPECT_EQ(messages, QStringList({"Flipstone: Idle pass failed", "Flipstone: Queued call failed",
                                     "Flipstone: Timer failed"}));
}

TEST_F(AppPlatformTest, ActiveFormFollowsWindowsButNotMenus) {
    QList<QWidget*> changes;
    auto connection = QObject::connect(&Application(), &TApplication::ActiveFormChanged,
                                       [&](QWidget* form) { changes << form; });
    QWidget main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Application().ActiveForm() == &main; }));
    Application().SetMainForm(&main);
    // Drops the changes made while the main window came up; from here the list must hold only what
    // the menu and the dialog cause.
    changes.clear();

    QMenu menu(&main);
    menu.addAction("Item");
    menu.popup(main.geometry().center());
    WaitFor([&] { return menu.isVisible(); });
    // Lets pending activation events through before the menu closes, so a wrongly reported change
    // would be in the list by now.
    QTest::qWait(0);
    menu.close();
    EXPECT_TRUE(changes.isEmpty());

    QDialog dialog(&main);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Application().ActiveForm() == &dialog; }));
    dialog.close();
    main.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Application().ActiveForm() == &main; }));
    // Exactly two changes, to the dialog and back; the menu has left no entry between them.
    EXPECT_EQ(changes, (QList<QWidget*>{&dialog, &main}));
    // The form and the list are locals, so the application must let go of both before they are
    // destroyed.
    Application().SetMainForm(nullptr);
    QObject::disconnect(connection);
}

TEST_F(AppPlatformTest, ActionsKeepTheirTickAndRunUpdateRulesAtIdleAndWhenAMenuOpens) {
    TActionList list;
    TAction* sounds = list.Add("ControlEnableSounds", "Enable Sounds", "Control");
    sounds->setCheckable(true);
    sounds->setChecked(true);
    bool tickSeenByHandler = false;
    // A plain QAction flips its tick before its handler runs. Here the handler still sees true and
    // does the flip itself, so the tick ends as false after one click.
    sounds->OnExecute = [&] {
        tickSeenByHandler = sounds->isChecked();
        sounds->setChecked(!sounds->isChecked());
    };
    sounds->trigger();
    EXPECT_TRUE(tickSeenByHandler); // the click itself does not toggle it
    EXPECT_FALSE(sounds->isChecked());

    TAction* pause = list.Add("ControlPause", "Pause", "Control");
    // The text before the bar becomes the tool tip, the text after it the status tip.
    pause->SetHint("Pause|Pauses the game");
    EXPECT_EQ(pause->toolTip(), "Pause");
    EXPECT_EQ(pause->statusTip(), "Pauses the game");
    int updates = 0;
    bool playing = false;
    pause->OnUpdate = [&](TAction& action) {
        ++updates;
        action.setEnabled(playing);
    };
    // Set before the wait, so that the first idle pass already runs the rule with the new value.
    playing = true;
    ASSERT_TRUE(WaitFor([&] { return updates > 0; })); // an idle pass
    EXPECT_TRUE(pause->isEnabled());

    QWidget owner;
    QMenu menu(&owner);
    menu.addAction(pause);
    list.AttachMenu(&menu);
    playing = false;
    // Emitting the signal by hand runs the rules at once, with no menu on the screen and no idle
    // pass in between, so the action must be disabled by the very next line.
    emit menu.aboutToShow();
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_EQ(list.Find("ControlPause"), pause);

    // One flat colour for each mode, in the size asked for below, so no scaling blends the pixel
    // that is compared.
    QPixmap normal(24, 24), hot(24, 24), disabled(24, 24);
    normal.fill(Qt::blue);
    hot.fill(Qt::cyan);
    disabled.fill(Qt::gray);
    pause->SetImages(normal, hot, disabled);
    for (const auto& [mode, colour] : {std::pair{QIcon::Normal, QColor(Qt::blue)},
                                       {QIcon::Active, QColor(Qt::cyan)},
                                       {QIcon::Disabled, QColor(Qt::gray)}})
        EXPECT_EQ(pause->icon().pixmap(24, mode).toImage().pixelColor(5, 5), colour) << mode;

    pause->OnExecute = [] { throw Exception("Cannot pause"); };
    // The rule has just disabled the action, and a disabled action does not trigger. No idle pass
    // comes between these two lines to disable it again.
    pause->setEnabled(true);
    pause->trigger();
    EXPECT_EQ(messages, QStringList{"Flipstone: Cannot pause"});
}

TEST_F(AppPlatformTest, SettingsStoreReadsOnly32BitIntegers) {
    QTemporaryDir config;
    // Sends the store to a temporary folder, so the user's own settings are neither read nor
    // written.
    TSettingsStore::SetUserFolder(config.path());
    TSettingsStore store("StoreTest");
    // Nothing has been written yet: opening for reading fails on a missing file, while opening for
    // writing succeeds.
    EXPECT_FALSE(store.OpenKeyReadOnly());
    EXPECT_EQ(store.FileName(), config.path() + "/QUELLWICK/StoreTest.conf");
    ASSERT_TRUE(store.OpenKeyForWrite());
    // Whole decimal numbers from -2147483648 to 4294967295 are accepted, with spaces around them
    // allowed. The upper half wraps to negative: 4294967295 reads as -1, while 4294967296 no
    // longer fits and is refused.
    const struct {
        const char* text;
        bool valid;
        int32_t value;
    } cases[] = {
        {"0", true, 0},           {" 12 ", true, 12},       {"-2147483648", true, INT32_MIN},
        {"4294967295", true, -1}, {"4294967296", false, 0}, {"-2147483649", false, 0},
        {"abc", false, 0},        {"", false, 0},           {"1.0", false, 0},
        {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        // The temporary QSettings is destroyed at the end of the statement, which writes the file
        // before the reader opens it.
        QSettings(store.FileName(), QSettings::IniFormat).setValue("Value", c.text);
        TSettingsStore reader("StoreTest");
        ASSERT_TRUE(reader.OpenKeyReadOnly());
        if (c.valid) {
            EXPECT_EQ(reader.ReadInteger("Value"), c.value) << c.text;
        } else {
            try {
                reader.ReadInteger("Value");
                // Reached only when a bad text was accepted; the message says which one.
                ADD_FAILURE() << c.text;
            } catch (const ERegistryException& e) {
                EXPECT_STREQ(e.what(), "Invalid data type for 'Value'");
            }
        }
    }
    // Too big for a signed 32-bit integer, where it would be -294967296, so this shows that the
    // unsigned reader gives the full value back.
    store.WriteCardinal("Big", 4000000000u);
    store.WriteBool("Flag", true);
    // Closed before the second store opens the same file, so that the reader finds the values
    // written above.
    EXPECT_TRUE(store.CloseKey());
    TSettingsStore reader("StoreTest");
    ASSERT_TRUE(reader.OpenKeyReadOnly());
    EXPECT_EQ(reader.ReadCardinal("Big"), 4000000000u);
    EXPECT_TRUE(reader.ReadBool("Flag"));
    EXPECT_FALSE(reader.ValueExists("Missing"));
}

TEST_F(AppPlatformTest, PhysicalMemoryIsSaturatedTo32Bits) {
    // About 25 GB. Cutting it to 32 bits would give 3798155264, a believable but wrong size, so
    // the result must stop at the largest value instead.
    SetPhysicalMemorySource([] { return uint64_t{25'272'991'744}; });
    EXPECT_EQ(TotalPhysicalMemory(), 0xFFFFFFFFu);
    // 2 GB fits and passes through unchanged.
    SetPhysicalMemorySource([] { return uint64_t{2} << 30; });
    EXPECT_EQ(TotalPhysicalMemory(), 2u << 30);
    // A null source brings back the real one, which cannot be predicted beyond being above zero.
    // It also keeps the fake size out of later tests.
    SetPhysicalMemorySource(nullptr);
    EXPECT_GT(TotalPhysicalMemory(), 0u);
}

TEST_F(AppPlatformTest, VersionBlockBelongsToTheProgramThatAttachedIt) {
    const QString self = QCoreApplication::applicationFilePath();
    // Until a block is attached, even the program's own path has no version.
    EXPECT_EQ(GetFileVersionValue(self, "ProductVersion"), "");
    AttachVersionBlock(&ProjectVersionBlock());
    EXPECT_EQ(GetFileVersionValue(self, "ProductVersion"),
              ProjectVersionBlock().at("ProductVersion"));
    EXPECT_FALSE(GetFileVersionValue(self, "LegalCopyright").isEmpty());
    EXPECT_EQ(GetFileVersionValue(self, "NoSuchKey"), "");
    // The attached block answers for this program's path only; another path gets an empty text, as
    // an unknown key does.
    EXPECT_EQ(GetFileVersionValue("/bin/sh", "ProductVersion"), "");
    // Detaching leaves the block itself readable and the next test without an attached one.
    AttachVersionBlock(nullptr);
    EXPECT_FALSE(ProjectVersionBlock().at("ProductVersion").isEmpty());
}

TEST_F(AppPlatformTest, FullScreenCoversTheMonitorPassesKeysOnAndPutsTheWidgetBack) {
    // Three levels, with the board at an offset inside its host, so that the parent and the
    // position can both be checked after the way back.
    KeyRecorder main;
    main.resize(400, 300);
    QWidget host(&main);
    host.setGeometry(0, 0, 300, 300);
    QWidget board(&host);
    board.setGeometry(0, 37, 200, 200);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Application().ActiveForm() == &main; }));
    // Counted only from here, when the main window is already active, so its own activation is not
    // in the count.
    int changes = 0;
    auto connection =
        QObject::connect(&Application(), &TApplication::ActiveFormChanged, [&] { ++changes; });
    TFullScreenPlacement placement;
    placement.Enter(&board, &main);
    EXPECT_TRUE(WaitFor([&] { return board.isActiveWindow(); }));
    EXPECT_TRUE(placement.Active());
    // Kept for the check after Leave, which means Leave may hide this window but must not have
    // destroyed it by the time it returns.
    QWidget* window = board.window();
    EXPECT_NE(window, &main);
    EXPECT_EQ(window, placement.Window());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->geometry(), main.screen()->geometry());
    EXPECT_EQ(board.geometry(), window->rect());
    // The board now sits in another top-level window, yet the key must reach the main window, and
    // just once.
    QTest::keyClick(&board, Qt::Key_Escape);
    EXPECT_EQ(main.keys, QList<int>{Qt::Key_Escape});
    // The caller names the parent and the position to return to; the values match the geometry set
    // at the start.
    placement.Leave(&host, {0, 37});
    EXPECT_FALSE(placement.Active());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(board.window(), &main);
    EXPECT_EQ(board.parentWidget(), &host);
    EXPECT_EQ(board.pos(), QPoint(0, 37));
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(WaitFor([&] { return main.isActiveWindow(); }));
    EXPECT_EQ(changes, 0); // the board's own window was the main window's all along
    EXPECT_EQ(Application().ActiveForm(), &main);
    QObject::disconnect(connection);
}

// Until the window manager has framed the window, the toolkit reports the client area's corner
// as the window's; the place written on closing then must still be the one applied, and the
// frame goes there once it is known.
TEST_F(AppPlatformTest, WindowPlaceKeepsTheAppliedCornerUntilTheFrameIsKnown) {
    QWidget window;
    window.resize(200, 100);
    TWindowPlace place(&window);
    bool frameKnown = false;
    // Replaces the question whether the frame is known, so the test decides when the window
    // manager has done its part.
    place.FrameKnown = [&](const QWidget&) { return frameKnown; };
    place.Apply({396, 270});
    window.show();
    // The client area stood there, one pixel of border and a 20-pixel title inside the frame.
    window.move(397, 290);
    // The window reports (397, 290), which is the client corner: 396 + 1 for the border and 270 +
    // 20 for the title. Read must still give the applied corner, or the window would creep by that
    // much each time its place is saved and applied.
    EXPECT_EQ(place.Read(), QPoint(396, 270));

    frameKnown = true;
    // Old and new position are the same: the event carries no move, only the occasion to look at
    // the frame again. sendEvent delivers it before returning, so the correction can be checked at
    // once.
    QMoveEvent framed(window.pos(), window.pos());
    QCoreApplication::sendEvent(&window, &framed);
    EXPECT_EQ(window.pos(), QPoint(396, 270));
    EXPECT_EQ(place.Read(), QPoint(396, 270));
    // Dragged by its title bar once framed: that is the place now.
    window.move(500, 300);
    EXPECT_EQ(place.Read(), QPoint(500, 300));
    // With the frame known, Apply moves the window directly and nothing is held back.
    place.Apply({10, 20});
    EXPECT_EQ(window.pos(), QPoint(10, 20));
    EXPECT_EQ(place.Read(), QPoint(10, 20));
}

// Typed slowly, a path goes through the completion list, which gives the focus back to the
// name field when it closes. Shown again, the dialog kept that focus, so the name there was
// not selected and the next path typed was appended to it ("game1.oth/tmp/x/game2.oth").
TEST_F(AppPlatformTest, AFileDialogShownAgainTakesTheTypedPathInPlaceOfItsName) {
    QTemporaryDir dir;
    const QString first = dir.filePath("game1.oth");
    const QString second = dir.filePath("game2.oth");
    QFileDialog dialog(nullptr, "Load Game", QString(), "Othello Game (*.oth)");
    // Only the toolkit's own dialog has the name field as a child widget that the test can find
    // and type into.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList typed;
    for (const QString& path : {first, second}) {
        // Both rounds propose game1.oth, so in the second round the typed path has to replace a
        // name that is already there.
        PrepareFileDialog(dialog, dir.path(), QFileInfo(first).fileName());
        // exec blocks until the dialog closes, so the typing is queued beforehand and runs inside
        // the dialog's own loop. The path is captured by copy because the step runs later than
        // this line.
        QTimer::singleShot(0, &dialog, [&, path] {
            auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
            if (edit && QTest::qWaitFor([&] { return edit->hasFocus(); })) {
                // Key by key to whatever has the focus, the completion list once it shows.
                for (const QChar key : path) {
                    QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
                    QTest::qWait(5);
                }
                // Read before Return, which may close the dialog.
                typed << edit->text();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            // If the field never got the focus, or Return did not close the dialog, exec would
            // never come back; rejecting it lets the comparison below report the failure.
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.exec();
    }
    EXPECT_EQ(typed, (QStringList{first, second}));
}
