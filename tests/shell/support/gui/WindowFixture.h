#pragma once
// A main window of either program under test: settings of its own, the application's
// messages and the sounds collected instead of shown or played, the log in a temporary
// folder, and the user's ways of driving it (clicks on squares, commands, file dialogs).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "platform/gui/Application.h"
#include "tests/shell/support/gui/WindowTesting.h"

template <typename Form> struct TWindowFixture : ::testing::Test {
    explicit TWindowFixture(const QString& programTitle)
        : title(programTitle), settingsFile(UseFreshSettingsFolder(programTitle)) {}

    QString title;
    QTemporaryDir dir;
    QString settingsFile;
    std::unique_ptr<Form> form;
    // What reached the application's error report, and the sound files asked for.
    QStringList messages;
    QStringList sounds;

    void SetUp() override {
        Application().SetMessageSink(
            [this](const QString&, const QString& message) { messages << message; });
    }
    void TearDown() override {
        form.reset();
        Application().SetMessageSink(nullptr);
    }
    // Settings as a user or an older version left them.
    void Store(const QString& lines) {
        QDir().mkpath(QFileInfo(settingsFile).absolutePath());
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[General]\n" + lines).toUtf8());
    }
    void Create(QStringList commandLine = {}) {
        form = std::make_unique<Form>();
        form->CommandLine.clear();
        for (const QString& argument : commandLine)
            form->CommandLine << QFile::encodeName(argument);
        form->PlaySound = [this](const QString& sound) { sounds << QFileInfo(sound).fileName(); };
        form->LogProgramPath = dir.filePath(title.toLower());
    }
    void Show(QStringList commandLine = {}) {
        Create(commandLine);
        form->show();
        DeliverPostedMessages();
    }
    auto& Game() { return form->Game(); }
    QWidget* Child(const char* name) { return form->template findChild<QWidget*>(name); }
    QString Text(const char* name) { return form->template findChild<QLabel*>(name)->text(); }
    TAction* Act(const char* name) { return form->Action(name); }
    bool Enabled(const char* name) {
        form->UpdateActions();
        return Act(name)->isEnabled();
    }
    bool Ticked(const char* name) {
        form->UpdateActions();
        return Act(name)->isChecked();
    }
    // A left click in the middle of the square, wherever the rotation puts it.
    void Click(int square) {
        const TRect r = Game().GetSquareRect(square);
        QTest::mouseClick(&Game(), Qt::LeftButton, {},
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        DeliverPostedMessages();
    }
    // As a user does: the update rules ran at the last idle pass.
    void Trigger(const char* name) {
        emit Application().Idle();
        Act(name)->trigger();
        DeliverPostedMessages();
        emit Application().Idle();
    }
    // The history as "move|move" per row, the times left out.
    QStringList Rows() {
        static const QRegularExpression time(QStringLiteral("\\s*\\(\\d\\d:\\d\\d\\)\\s*"));
        auto* list = form->template findChild<QTreeView*>("History");
        QStringList rows;
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            const QStringList cells = RowTexts(*list, i);
            rows << QString(cells[1]).remove(time) + "|" + QString(cells[2]).remove(time);
        }
        return rows;
    }
    // The file dialogs answer with name (empty: cancelled).
    void AnswerFileDialogs(const QString& name) {
        form->RunFileDialog = [name](QFileDialog&, QString& chosen) {
            chosen = name;
            return !name.isEmpty();
        };
    }
};
