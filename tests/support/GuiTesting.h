#pragma once
// What every GUI test shares: the program it tests, delivery of posted messages, driving
// the next modal dialog, and a folder for the pictures it takes.
#include <QString>
#include <QTemporaryDir>
#include <Qt>
#include <functional>

class QDialog;
class QImage;

// For a namespace-scope initialiser: the application takes the title of the program under
// test before the first test runs.
bool NameProgramUnderTest(const char* title);

// Delivers everything posted so far, and what the delivery posts in turn, until no window
// message is queued; fails the test when that does not happen within 10 s.
void DeliverPostedMessages();

// Runs action on the next modal dialog of the running test once it is shown and active, so
// that the keys it types reach the dialog. When required, no such dialog within 5 s fails
// the test, and a dialog that is up but never became active is closed.
void WhenModal(std::function<void(QDialog*)> action, bool required = true);
// Clicks the named button of the next modal dialog if one comes within 5 s (closes a dialog
// without it); *shown, when given, tells whether it was clicked.
void PressInNextDialog(const char* button, bool* shown = nullptr);
// Types key on the dialog's focus widget (or the dialog) the way a user would.
void TypeKey(QDialog* dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Where a test leaves its pictures: the folder GB_SCREENSHOTS names, to look at them
// afterwards, or else a temporary folder that goes with this object.
class TPictureFolder {
public:
    TPictureFolder();
    // Saves image as name in the folder; True when it was written.
    bool Save(const QImage& image, const QString& name) const;
    QString Path() const { return path_; }

private:
    QTemporaryDir temporary_;
    QString path_;
};
