#pragma once
// What the five shared dialogs have in common: a fixed border with a close box, a fixed inner
// size, the normal font, centring over the main window, default and cancel buttons, and the
// pictures of the program that shows them.
#include <QDialog>
#include <QPixmap>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

// The modal results, numbered as the class library numbers them.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// A picture of the running program's dialogs by name (for example "HumanWon"), from the
// program's picture folder (DialogTexts) or else the shared pictures; an empty picture when
// there is none of that name.
QPixmap DialogPicture(const QString& name);

class TDialogBase : public QDialog {
public:
    TDialogBase(const QString& caption, QSize innerSize);

    // Shows the dialog modally over the main window and returns its modal result; the main
    // window is the active one again afterwards.
    int ShowModal();

protected:
    QPushButton* AddButton(const QString& name, const QString& text, QRect geometry,
                           TModalResult result, bool isDefault = false, bool isCancel = false);
    QLabel* AddLabel(const QString& name, const QString& text, QRect geometry,
                     bool wordWrap = false);
    // A picture at pos, sized to the picture (or to fallback when the picture is missing).
    QLabel* AddPicture(const QString& name, const QPixmap& picture, QPoint pos,
                       QSize fallback = {32, 32});
    QFrame* AddBevel(const QString& name, QRect geometry);

    // Esc presses the cancel button; the close box gives Cancel.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    TModalResult cancelResult_ = mrCancel;
    bool closing_ = false;
};
