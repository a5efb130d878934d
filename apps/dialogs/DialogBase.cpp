/*
 * Gives the dialogs their window frame, their placement and small factories for child widgets. A
 * derived constructor adds widgets at fixed coordinates, and ShowModal then places the window and
 * runs it. Every way of closing ends in done() with a modal result; reject() chooses that result
 * from the cancel button's value or, during a close event, plain Cancel.
 */
#include "apps/dialogs/DialogBase.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "apps/dialogs/DialogTexts.h"
#include "platform/gui/Application.h"
#include "platform/gui/Fonts.h"

// Tries .png before .jpg in the program's folder, then the same two in the shared one. A picture
// that cannot be loaded is null, which moves the search on.
QPixmap DialogPicture(const QString& name) {
    // The program's own picture first, then the one both programs share.
    const QString program = QString::fromLatin1(DialogTexts().PictureFolder);
    for (const QString& folder : {program, QString()})
        for (const char* extension : {".png", ".jpg"}) {
            QPixmap picture(QStringLiteral(":/dialogs/") + folder + name +
                            QLatin1String(extension));
            if (!picture.isNull())
                return picture;
        }
    return {};
}

TDialogBase::TDialogBase(const QString& caption, QSize innerSize)
    : QDialog(Application().MainForm()) {
    setWindowTitle(caption);
    // CustomizeWindowHint switches off the default title bar hints, so only the parts listed here
    // appear.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(NormalFont());
    setFixedSize(innerSize);
}

int TDialogBase::ShowModal() {
    // Without a visible main window there is nothing to centre on, and the placement is left to
    // Qt.
    if (QWidget* owner = Application().MainForm(); owner && owner->isVisible()) {
        // Centred by hand: Qt's own placement guesses the frame and misses without a window
        // manager. move() places the frame; its margins are known once the window exists.
        create();
        const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        // The outer size includes the frame, so the whole window is centred and kept on the
        // screen, not just its inside.
        const QSize outer = size().grownBy(margins);
        QRect frame(QPoint(), outer);
        frame.moveCenter(owner->frameGeometry().center());
        if (const QScreen* screen = owner->screen()) {
            const QRect area = screen->availableGeometry();
            // right() is the last column inside the area, hence the + 1: on columns 0 to 1919 a
            // window 500 wide may start at 1420 at most. std::clamp needs an upper bound not below
            // the lower one, which the max ensures; a window wider than the screen starts at its
            // left edge.
            frame.moveLeft(std::clamp(frame.left(), area.left(),
                                      std::max(area.left(), area.right() + 1 - outer.width())));
            frame.moveTop(std::clamp(frame.top(), area.top(),
                                     std::max(area.top(), area.bottom() + 1 - outer.height())));
        }
        move(frame.topLeft());
    }
    const int result = exec();
    // Qt activates no window by itself once a modal dialog is gone.
    if (QWidget* owner = Application().MainForm(); owner && owner->isVisible())
        owner->activateWindow();
    return result;
}

QPushButton* TDialogBase::AddButton(const QString& name, const QString& text, QRect geometry,
                                    TModalResult result, bool isDefault, bool isCancel) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setDefault(isDefault);
    // Remembers what Esc should return; if several buttons are marked as cancel, the last one
    // added counts.
    if (isCancel)
        cancelResult_ = result;
    // The result is captured by value, so each button closes the dialog with its own.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

QLabel* TDialogBase::AddLabel(const QString& name, const QString& text, QRect geometry,
                              bool wordWrap) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(wordWrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* TDialogBase::AddPicture(const QString& name, const QPixmap& picture, QPoint pos,
                                QSize fallback) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setPixmap(picture);
    // Uses the size in logical pixels, so a picture with a higher pixel ratio is not laid out too
    // large.
    label->setGeometry(
        QRect(pos, picture.isNull() ? fallback : picture.deviceIndependentSize().toSize()));
    return label;
}

QFrame* TDialogBase::AddBevel(const QString& name, QRect geometry) {
    auto* bevel = new QFrame(this);
    bevel->setObjectName(name);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

// Reached both by Esc and by the close box, which closing_ tells apart. If the cancel button
// stands for mrNo, Esc returns mrNo while the close box returns mrCancel.
void TDialogBase::reject() {
    done(closing_ ? mrCancel : cancelResult_);
}

void TDialogBase::closeEvent(QCloseEvent* event) {
    // Set before the base handler because that handler calls reject(), and cleared afterwards so
    // that a later Esc is not taken for the close box.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}
