/*
 * Gives window tests private settings, scripted input for file dialogs, and menus, lists and
 * pictures in a form they can compare. A namespace-scope initialiser switches the settings folder
 * before main runs, and each later call moves on to another numbered folder under one shared
 * temporary root. The readers only query widgets and models, while the drawing check resizes its
 * widget for a moment.
 */
#include "tests/shell/support/gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include "platform/gui/SettingsStore.h"

namespace {
QTemporaryDir& ConfigRoot() {
    // Built on first call, so the initialiser below can use it during static initialisation; the
    // folders are removed when the program ends.
    static QTemporaryDir root;
    return root;
}
// Before any window of the binary reads its settings.
const QString initialFolder = UseFreshSettingsFolder(QString());
} // namespace

QString UseFreshSettingsFolder(const QString& title) {
    // The initialiser takes folder 1, so the first fixture gets 2.
    static int folders = 0;
    // QSettings caches files by name: a new folder per use.
    const QString folder = ConfigRoot().path() + "/" + QString::number(++folders);
    TSettingsStore::SetUserFolder(folder);
    return folder + "/QUELLWICK/" + title + ".conf";
}

void TypeInNextFileDialog(const QString& path) {
    // Returns before any dialog exists, so call it ahead of opening one; path is captured by value
    // because the action runs later from a timer.
    WhenModal([path](QDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        EXPECT_NE(name, nullptr);
        if (name)
            QTest::keyClicks(name, path);
        // A completion list that opened while typing takes the first Enter.
        for (int i = 0; i < 3 && dialog->isVisible(); ++i) {
            // Looked up anew each round, since a completion list may have taken or returned the
            // focus.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : dialog, Qt::Key_Return);
            (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000);
        }
        // Three Enters have failed by now; closing lets the code that waits on the dialog go on.
        if (dialog->isVisible())
            dialog->close();
    });
}

QStringList MenuCaptions(const QMenu* menu) {
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items << "-";
        } else if (action->menu()) {
            items << action->text() + ">";
            // Nested captions join the same flat list: a sub-menu R holding A gives "R>", "A",
            // "<".
            items << MenuCaptions(action->menu());
            items << "<";
        } else {
            items << action->text();
        }
    }
    return items;
}

std::vector<std::string> MenuBarLines(const QMainWindow& window) {
    std::vector<std::string> lines;
    // Every action of the bar must carry a menu, because MenuCaptions dereferences it.
    for (QAction* action : window.menuBar()->actions())
        lines.push_back(
            (action->text() + ": " + MenuCaptions(action->menu()).join(" | ")).toStdString());
    return lines;
}

QStringList ColumnCaptions(const QTreeView& list) {
    QStringList captions;
    for (int column = 0; column < list.model()->columnCount(); ++column)
        captions << list.model()->headerData(column, Qt::Horizontal).toString();
    return captions;
}

QStringList RowTexts(const QTreeView& list, int row) {
    QStringList texts;
    // Cells keep the model's column order; the fixture's Rows picks 1 and 2 by position.
    for (int column = 0; column < list.model()->columnCount(); ++column)
        texts << list.model()->index(row, column).data().toString();
    return texts;
}

bool DrawnWhole(QWidget& widget) {
    // Counts pixels darker than mid-grey, so text and lines count and a light background does not.
    auto dark = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 128;
        return count;
    };
    const int width = widget.width();
    const int fitted = dark(widget.grab().toImage());
    // With 60 pixels more, a clipped caption shows more dark pixels, say 400 against 380, and the
    // counts differ.
    widget.setFixedWidth(width + 60);
    const int roomy = dark(widget.grab().toImage());
    widget.setFixedWidth(width);
    return fitted == roomy;
}
