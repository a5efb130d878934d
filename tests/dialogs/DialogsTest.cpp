// test-kind: gui
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <map>

#include "apps/dialogs/AboutDialog.h"
#include "apps/dialogs/GameFinishDialog.h"
#include "apps/dialogs/MemoryOptionsDialog.h"
#include "apps/dialogs/SaveQueryDialog.h"
#include "apps/dialogs/SearchDepthDialog.h"
#include "apps/flipstone/DialogTexts.h"
#include "apps/hopstone/DialogTexts.h"
#include "platform/gui/Application.h"
#include "platform/gui/MemoryStatus.h"
#include "platform/gui/VersionBlock.h"
#include "tests/dialogs/support/UrlCatcher.h"
#include "tests/support/GuiTesting.h"

namespace {
// The dialogs as the program of this title shows them: its title and its table of texts.
void UseProgram(const QString& title) {
    // The title and the texts change together; dialogs constructed afterwards pick them up, so
    // call this before making one.
    Application().SetTitle(title);
    SetDialogTexts(title == "Hopstone" ? HopstoneDialogTexts : FlipstoneDialogTexts);
}

// How the user ends a dialog.
enum class TEnd { Enter, Esc, CloseBox, ClickYes, ClickNo, ClickCancel, AltN };

void End(QDialog* dialog, TEnd end) {
    // A missing button fails the test, but ASSERT_NE returns from this lambda alone. The dialog
    // then stays open, as nothing has been clicked.
    auto click = [dialog](const char* name) {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    switch (end) {
    case TEnd::Enter:
        TypeKey(dialog, Qt::Key_Return);
        break;
    case TEnd::Esc:
        TypeKey(dialog, Qt::Key_Escape);
        break;
    case TEnd::CloseBox:
        dialog->close();
        break;
    case TEnd::ClickYes:
        click("btnYes");
        break;
    case TEnd::ClickNo:
        click("btnNo");
        break;
    case TEnd::ClickCancel:
        click("btnCancel");
        break;
    case TEnd::AltN:
        // Goes through the keyboard mnemonic of the No button instead of a mouse click.
        TypeKey(dialog, Qt::Key_N, Qt::AltModifier);
        break;
    }
}

// Ends the next modal dialog with end; first types text into its number field, if given.
void EndNext(TEnd end, const QString& typed = {}, QString* shown = nullptr) {
    // Only arms the action: it runs later, inside the Execute call that opens the dialog. The
    // captures are therefore copies, and the string behind shown must still exist at that time.
    WhenModal([=](QDialog* dialog) {
        if (auto* field = dialog->findChild<QSpinBox*>()) {
            // Read before typing, so shown receives the value the dialog opened with, not the one
            // it ends with.
            if (shown)
                *shown = field->text();
            // A null string means nothing is typed and the field is left as it opened. Otherwise
            // the old number is selected first, so that the keys replace it and are not added to
            // it.
            if (!typed.isNull()) {
                field->selectAll();
                QTest::keyClicks(field, typed);
            }
        }
        End(dialog, end);
    });
}

// The dialogs' face on this machine: the system's Tahoma or the one of Debian's fonts-wine
// (which setup installs), else the first installed face of the closest widths.
QString ExpectedFace() {
    const QStringList installed = QFontDatabase::families();
    // The file counts as well as the family list, because the list may be read here before the
    // program has registered the bundled font.
    if (installed.contains("Tahoma") || QFile::exists("/usr/share/wine/fonts/tahoma.ttf"))
        return "Tahoma";
    for (const char* face :
         {"DejaVu Sans Condensed", "Liberation Sans Narrow", "Liberation Sans", "Arial"})
        if (installed.contains(face))
            return face;
    // QFontInfo names the face really used, which can differ from the family a font asks for.
    return QFontInfo(QFont()).family();
}
} // namespace

class DialogsTest : public ::testing::Test {
protected:
    // The program each test starts as (one of them shows both), in the C locale.
    void SetUp() override {
        // Number formatting would otherwise follow the machine's locale, and the field texts
        // compared below could differ.
        QLocale::setDefault(QLocale::c());
        UseProgram("Flipstone");
    }
    void TearDown() override {
        // The memory source and the version block are global. Resetting them here also covers a
        // test that an ASSERT ended early, so nothing carries over to the next one.
        SetPhysicalMemorySource(nullptr);
        AttachVersionBlock(nullptr);
    }
};

TEST_F(DialogsTest, SaveQueryResults) {
    // Enter must act as Yes and Alt+N as No. Esc and the close box must both mean Cancel, so that
    // dismissing the question never counts as an answer to it.
    const struct {
        TEnd end;
        int result;
    } cases[] = {{TEnd::Enter, mrYes},      {TEnd::ClickYes, mrYes}, {TEnd::ClickNo, mrNo},
                 {TEnd::AltN, mrNo},        {TEnd::Esc, mrCancel},   {TEnd::ClickCancel, mrCancel},
                 {TEnd::CloseBox, mrCancel}};
    for (const auto& c : cases) {
        // The ending has to be arranged first, since Execute returns only after the dialog has
        // closed.
        EndNext(c.end);
        EXPECT_EQ(TSaveQueryDialog::Execute(), c.result) << static_cast<int>(c.end);
    }
}

TEST_F(DialogsTest, SaveQueryButtonsInOrderAndTabOrder) {
    TSaveQueryDialog dialog;
    auto* yes = dialog.findChild<QPushButton*>("btnYes");
    auto* no = dialog.findChild<QPushButton*>("btnNo");
    auto* cancel = dialog.findChild<QPushButton*>("btnCancel");
    EXPECT_LT(yes->x(), no->x());
    EXPECT_LT(no->x(), cancel->x());
    // The tab order is separate from the positions on screen, so it is checked on its own. Direct
    // neighbours in the chain also mean that no other widget takes the focus between the buttons.
    EXPECT_EQ(yes->nextInFocusChain(), no);
    EXPECT_EQ(no->nextInFocusChain(), cancel);
    EXPECT_EQ(dialog.windowTitle(), "Game is not saved");
    EXPECT_EQ(dialog.size(), QSize(307, 101));
}

TEST_F(DialogsTest, SearchDepthResultsAndClamping) {
    // The field holds 1 to 64. A depth of 100 opens as 64, and Enter returns 64; after Esc the
    // caller still has 100, although the field showed 64. For a depth of 8 with 12 typed, shown
    // stays 8 because it is taken before the typing.
    const struct {
        int depth;
        TEnd end;
        QString typed;
        bool result;
        int after;
        QString shown;
    } cases[] = {
        {8, TEnd::Enter, {}, true, 8, "8"},         {8, TEnd::Enter, "12", true, 12, "8"},
        {8, TEnd::Enter, "99", true, 9, "8"}, // the second 9 would leave the range: refused
        {0, TEnd::Enter, {}, true, 1, "1"},         {100, TEnd::Enter, {}, true, 64, "64"},
        {100, TEnd::Esc, {}, false, 100, "64"}, // Cancel leaves the value as passed
        {0, TEnd::ClickCancel, "5", false, 0, "1"}, {8, TEnd::CloseBox, "5", false, 8, "8"},
    };
    for (const auto& c : cases) {
        QString shown;
        EndNext(c.end, c.typed, &shown);
        // Execute changes its argument in place, so each case works on a copy and the table keeps
        // the starting value.
        int depth = c.depth;
        EXPECT_EQ(TSearchDepthDialog::Execute(depth), c.result)
            << c.depth << " " << c.typed.toStdString();
        EXPECT_EQ(depth, c.after) << c.depth << " " << c.typed.toStdString();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(DialogsTest, MemoryOptionsRangeComesFromThe32BitMemoryStatus) {
    // 24 GB of RAM saturate to 4 GB - 1 byte: at most 4095 MB, so MB * 1048576 fits 32 bits.
    SetPhysicalMemorySource([] { return uint64_t{25'272'991'744}; });
    QString shown;
    EndNext(TEnd::Enter, {}, &shown);
    // Well above the limit, so the dialog has to bring it down by itself, with nothing typed.
    int mb = 30000;
    EXPECT_TRUE(TMemoryOptionsDialog::Execute(mb));
    // 4294967295 / 1048576 is just under 4096, which rounds down to 4095. One megabyte more would
    // be 2^32 bytes and wrap to 0 in 32 bits.
    EXPECT_EQ(mb, 4095);
    // Taken as the dialog opens, so the value is limited before Enter and not merely on accepting.
    EXPECT_EQ(shown, "4,095");

    // With 512 MB the typed 256 is within the range. Letters are refused by the field, so "abc"
    // leaves the selected 100 standing, and a cancelled 9999 comes back unlimited.
    SetPhysicalMemorySource([] { return uint64_t{512} * 1048576; });
    const struct {
        int mb;
        TEnd end;
        QString typed;
        bool result;
        int after;
    } cases[] = {
        {100, TEnd::Enter, {}, true, 100},  {100, TEnd::ClickYes, "256", true, 256},
        {0, TEnd::Enter, {}, true, 1},      {100, TEnd::Enter, "abc", true, 100},
        {9999, TEnd::Esc, {}, false, 9999}, {100, TEnd::CloseBox, "256", false, 100},
    };
    for (const auto& c : cases) {
        EndNext(c.end, c.typed);
        int value = c.mb;
        EXPECT_EQ(TMemoryOptionsDialog::Execute(value), c.result) << c.mb;
        EXPECT_EQ(value, c.after) << c.mb;
    }
}

TEST_F(DialogsTest, GameFinishTextAndPicture) {
    // A winner of 0 is a draw whatever the computer plays. If computer is 1 or 2, the text tells
    // the human whether they won: winner 2 against computer 1 is a win, winner 1 against computer
    // 1 a loss. With computer 0 or 3 the text names the winning colour, and 2 is Black in
    // Flipstone but Red in Hopstone.
    const struct {
        const char* title;
        uint8_t winner, computer;
        const char* text;
        const char* picture;
    } cases[] = {
        {"Flipstone", 1, 1, "Sorry, you lost!", "ComputerWon"},
        {"Flipstone", 2, 2, "Sorry, you lost!", "ComputerWon"},
        {"Flipstone", 2, 1, "Congratulations, you won!", "HumanWon"},
        {"Flipstone", 1, 2, "Congratulations, you won!", "HumanWon"},
        {"Flipstone", 0, 1, "The game is draw!", "Finish"},
        {"Flipstone", 1, 0, "White Player Won!", "Finish"},
        {"Flipstone", 2, 0, "Black Player Won!", "Finish"},
        {"Flipstone", 2, 3, "Black Player Won!", "Finish"},
        {"Flipstone", 0, 3, "The game is draw!", "Finish"},
        {"Hopstone", 2, 0, "Red Player Won!", "Finish"},
        {"Hopstone", 1, 3, "White Player Won!", "Finish"},
        {"Hopstone", 2, 1, "Congratulations, you won!", "HumanWon"},
    };
    for (const auto& c : cases) {
        UseProgram(c.title);
        // Made anew for each case, after UseProgram, so that it is built with the texts of that
        // program.
        TGameFinishDialog dialog;
        dialog.ShowResult(c.winner, c.computer);
        EXPECT_EQ(dialog.Description1->text(), c.text)
            << c.title << int(c.winner) << int(c.computer);
        // The dialog is never shown here, so isVisible() would be false for all three pictures.
        // isVisibleTo tells which one would appear with the dialog, and exactly one must.
        for (QLabel* picture : {dialog.HumanWon, dialog.ComputerWon, dialog.Finish})
            EXPECT_EQ(picture->isVisibleTo(&dialog), picture->objectName() == c.picture) << c.text;
    }
}

TEST_F(DialogsTest, EachProgramShowsItsOwnPictures) {
    // Filled while the first program is checked, then compared with the pictures of the second
    // under the same names.
    std::map<QString, QImage> seen;
    for (const char* title : {"Flipstone", "Hopstone"}) {
        UseProgram(title);
        for (const char* name : {"AboutImage", "AboutTitle", "HumanWon", "ComputerWon", "Finish"}) {
            const QImage picture = DialogPicture(name).toImage();
            ASSERT_FALSE(picture.isNull()) << title << " " << name;
            // Only the two About pictures have to differ between the programs; the result pictures
            // may be the same in both.
            if (seen.count(name) && QString(name).startsWith("About")) {
                EXPECT_NE(picture, seen[name]) << name; // not the other program's
            }
            seen[name] = picture;
        }
        for (const char* name : {"IconComputer", "IconDisk", "IconMemory"})
            EXPECT_EQ(DialogPicture(name).size(), QSize(32, 32)) << name;
    }
    TGameFinishDialog dialog;
    EXPECT_EQ(dialog.HumanWon->size(), QSize(64, 64));
    // An unknown name gives a null picture, which is also how the loop above would notice a
    // missing one.
    EXPECT_TRUE(DialogPicture("NoSuchPicture").isNull());
}

// Enter and Yes both give true, while No, Esc and the close box all give false: dismissing the
// dialog counts as declining.
TEST_F(DialogsTest, GameFinishResults) {
    const struct {
        TEnd end;
        bool result;
    } cases[] = {{TEnd::Enter, true},
                 {TEnd::ClickYes, true},
                 {TEnd::ClickNo, false},
                 {TEnd::Esc, false},
                 {TEnd::CloseBox, false}};
    for (const auto& c : cases) {
        EndNext(c.end);
        EXPECT_EQ(TGameFinishDialog::Execute(1, 2), c.result) << static_cast<int>(c.end);
    }
}

TEST_F(DialogsTest, AboutShowsTheVersionBlockOfTheProgram) {
    // Attached before the dialog is made, because its version and notice are expected to be filled
    // in as soon as it exists.
    AttachVersionBlock(&ProjectVersionBlock());
    {
        TAboutDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "About Flipstone");
        EXPECT_EQ(dialog.size(), QSize(504, 277));
        EXPECT_EQ(dialog.Version->text(), "v" + ProjectVersionBlock().at("ProductVersion"));
        EXPECT_FALSE(dialog.Notice->text().isEmpty());
        // QRect::right() is left + width - 1, so adding 1 gives the true edge. The version text
        // must end 8 pixels to the left of the title's edge.
        EXPECT_EQ(dialog.Version->geometry().right() + 1, dialog.Title->geometry().right() + 1 - 8);
    }
    UseProgram("Hopstone");
    {
        TAboutDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "About Hopstone");
        EXPECT_EQ(dialog.size(), QSize(504, 268));
        EXPECT_EQ(dialog.Version->text(), "Version " + ProjectVersionBlock().at("ProductVersion"));
    }
    // Without a version block the dialog must still open, with the bare prefix as its version and
    // an empty notice.
    AttachVersionBlock(nullptr);
    UseProgram("Flipstone");
    TAboutDialog dialog;
    EXPECT_EQ(dialog.Version->text(), "v");
    EXPECT_EQ(dialog.Notice->text(), "");
}

TEST_F(DialogsTest, AboutLinkOpensTheBrowserAndStaysOpenWhileClicksElsewhereAndKeysClose) {
    TUrlCatcher catcher;
    // The first two are keys and "dialog" is a click on the bare background near the bottom-right
    // corner. The others are object names of child widgets to click on.
    for (const char* closer : {"Enter", "Esc", "Comments", "Title", "Image", "dialog"}) {
        bool stayedOpen = false;
        // Capturing by reference works here because the action runs during Execute below, while
        // these locals still exist.
        WhenModal([&](QDialog* dialog) {
            auto* about = static_cast<TAboutDialog*>(dialog);
            QTest::mouseClick(about->HomePage, Qt::LeftButton);
            // Recorded between the click on the link and the closing action, the one moment that
            // shows whether the link alone closed the dialog.
            stayedOpen = about->isVisible();
            const QString name = QString::fromLatin1(closer);
            if (name == "Enter")
                TypeKey(about, Qt::Key_Return);
            else if (name == "Esc")
                TypeKey(about, Qt::Key_Escape);
            else if (name == "dialog")
                QTest::mouseClick(about, Qt::LeftButton, {},
                                  QPoint(about->width() - 4, about->height() - 4));
            else
                QTest::mouseClick(about->findChild<QWidget*>(name), Qt::LeftButton);
        });
        TAboutDialog::Execute();
        EXPECT_TRUE(stayedOpen) << closer;
    }
    // One link click in each of the six rounds. The check stops the test on a mismatch, so front()
    // is not called on an empty list.
    ASSERT_EQ(catcher.Opened.size(), 6);
    EXPECT_EQ(catcher.Opened.front(), QUrl(QString::fromLatin1(MakerHomePage)));
}

// Every text must fit its control in the face that stands in for Tahoma. With
// GB_SCREENSHOTS=<folder> each dialog is also saved there as a picture to look at.
TEST_F(DialogsTest, TextsFitTheirControls) {
    const QString shots = qEnvironmentVariable("GB_SCREENSHOTS");
    // The version and the notice would otherwise be short or empty, and their fit would go
    // unmeasured.
    AttachVersionBlock(&ProjectVersionBlock());
    // A fixed figure keeps the memory dialog's texts independent of the machine. 4 << 30 is 2^32,
    // one more than 32 bits hold, so it saturates.
    SetPhysicalMemorySource([] { return uint64_t{4} << 30; });
    // The measurements below mean something only if the dialogs really use the expected face.
    EXPECT_EQ(QFontInfo(TSaveQueryDialog().font()).family(), ExpectedFace());
    for (const char* title : {"Flipstone", "Hopstone"}) {
        UseProgram(title);
        // Owns the dialogs and destroys them at the end of each round, before the next program's
        // title and texts are set.
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.emplace_back(new TAboutDialog);
        dialogs.emplace_back(new TSearchDepthDialog);
        dialogs.emplace_back(new TSaveQueryDialog);
        auto* finish = new TGameFinishDialog;
        // Sets the result first, so that the label is measured with a real text in it.
        finish->ShowResult(1, 2);
        dialogs.emplace_back(finish);
        dialogs.emplace_back(new TMemoryOptionsDialog);
        for (const auto& dialog : dialogs) {
            if (!shots.isEmpty()) {
                dialog->show();
                dialog->grab().save(
                    QString("%1/%2-%3.png").arg(shots, title, dialog->windowTitle()));
                dialog->hide();
            }
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                // A wrapped label keeps its width, and what counts is the height its text needs at
                // that width. A label on one line is measured by its size hint in both directions.
                const QSize need =
                    label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                      : label->sizeHint();
                EXPECT_LE(need.width(), label->width())
                    << title << " " << label->text().toStdString();
                EXPECT_LE(need.height(), label->height())
                    << title << " " << label->text().toStdString();
                EXPECT_TRUE(dialog->rect().contains(label->geometry()))
                    << label->text().toStdString();
            }
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                // The & marks the mnemonic and is not drawn as a character, so "&Yes" is measured
                // as "Yes".
                const int textWidth =
                    button->fontMetrics().horizontalAdvance(button->text().remove('&'));
                // Leaves 12 pixels for the button's border and padding: a text 60 pixels wide
                // needs a button of at least 72.
                EXPECT_LE(textWidth + 12, button->width()) << button->text().toStdString();
                EXPECT_TRUE(dialog->rect().contains(button->geometry()));
            }
        }
    }
}

// The main window pauses a running game while another window is active and resumes it when it
// is active again; for that it must get the activation back once a dialog has closed.
TEST_F(DialogsTest, DialogsShowOverTheMainWindowWhichIsActiveAgainAfterwards) {
    QWidget main;
    main.setGeometry(40, 40, 420, 320); // within the smallest test screen (640 x 480)
    main.show();
    main.activateWindow();
    // Activation arrives through the event loop, so the test waits for it. If it never comes, the
    // test stops here, before the application has been given a pointer to the local window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Application().ActiveForm() == &main; }, 5000));
    Application().SetMainForm(&main);
    QStringList changes;
    // Connected after the main window became active, so the list starts with the dialog's own
    // activation. The handle is kept because the lambda refers to locals and must be disconnected
    // before they go.
    auto connection =
        QObject::connect(&Application(), &TApplication::ActiveFormChanged, [&](QWidget* form) {
            changes << (form == &main ? QStringLiteral("main") : form->windowTitle());
        });
    QPoint dialogCentre;
    WhenModal([&](QDialog* dialog) {
        // Closing before the activation has arrived could leave the dialog out of the recorded
        // changes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Application().ActiveForm() == dialog; }, 5000));
        // Has to be read while the dialog is open, since Execute does not hand the dialog out.
        dialogCentre = dialog->frameGeometry().center();
        TypeKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(TSaveQueryDialog::Execute(), mrCancel);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Application().ActiveForm() == &main; }, 5000));
    // Exactly one change to the dialog and one back; a further activation in between would show up
    // as an extra entry.
    EXPECT_EQ(changes, (QStringList{"Game is not saved", "main"}));
    // Halving odd sizes can shift each centre by a pixel, so a total offset of 2 is accepted.
    EXPECT_LE((dialogCentre - main.frameGeometry().center()).manhattanLength(), 2);
    QObject::disconnect(connection);
    // The main window is a local of this test, so the application must not keep pointing to it.
    Application().SetMainForm(nullptr);
}
