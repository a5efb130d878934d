/*
 * Builds a fixed-size window with a picture on the left and a column of title, notice, link and
 * disclaimer on the right. The constructor lays the column out from the top down, each part placed
 * from the geometry of the one before, while the disclaimer is measured from the bottom. Version
 * and notice are read from the program file's version values. Mouse releases that the link does
 * not take for itself close the dialog, so the link has to accept its own events.
 */
#include "apps/dialogs/AboutDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <algorithm>

#include "apps/dialogs/DialogTexts.h"
#include "platform/gui/Application.h"
#include "platform/gui/VersionBlock.h"

const char* const MakerHomePage = "https://www.quellwick.example/";

namespace {
constexpr int PanelWidth = 129;
// The column starts at 129 + 8 = 137 and is 504 - 137 - 8 = 359 wide. The 504 is the dialog width
// passed in the constructor, so the two must change together.
constexpr int ColumnLeft = PanelWidth + 8;
constexpr int ColumnWidth = 504 - ColumnLeft - 8;

// A label that opens the address held in its tool tip, so the tool tip must be a complete URL.
class TLinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // An ignored mouse event would travel on to the dialog, whose release handler closes it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // Releasing the button outside the label opens nothing, so a press can still be called off
        // by dragging away.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            QDesktopServices::openUrl(QUrl(toolTip()));
    }
};

// The side picture shows the middle of a larger picture.
QPixmap CutOut(const QPixmap& picture, QSize size) {
    if (picture.isNull())
        return {};
    const QSize source = picture.deviceIndependentSize().toSize();
    // Half the difference in size is the offset: a 200 pixel wide picture in a 120 pixel wide
    // label is cut from x = 40. For a picture smaller than the label the offset turns negative,
    // and the intersection then keeps the cut within the picture.
    const QRect middle(
        QPoint((source.width() - size.width()) / 2, (source.height() - size.height()) / 2), size);
    return picture.copy(middle.intersected(QRect(QPoint(), source)));
}

// The title artwork: the program's name drawn over the generated backdrop (the generator
// draws no text, so the name is set here in the dialog's own font).
QPixmap TitleArtwork(const QString& title, const QFont& dialogFont) {
    QPixmap backdrop = DialogPicture(QStringLiteral("AboutTitle"));
    // Without a backdrop the name is drawn on a transparent strip of the column's width, so the
    // result is never an empty picture.
    QPixmap art = backdrop.isNull() ? QPixmap(ColumnWidth, 64) : backdrop;
    if (backdrop.isNull())
        art.fill(Qt::transparent);
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = dialogFont;
    font.setBold(true);
    // Three fifths of the height: 38 pixels for a height of 64.
    font.setPixelSize(art.height() * 3 / 5);
    QPainterPath path;
    path.addText(0, 0, font, title);
    const QRectF bounds = path.boundingRect();
    // Text is added on its baseline, so its bounds start above zero. With a height of 64 and
    // bounds from -30 to 10, the shift is 12 + 30 = 42 and the text covers rows 12 to 52, centred.
    // The left edge lands at 12.
    path.translate(12 - bounds.left(), (art.height() - bounds.height()) / 2 - bounds.top());
    // A halo in the dialog's colour keeps the name readable over the emblem.
    painter.strokePath(
        path, QPen(QColor(0xf0, 0xf0, 0xf0, 220), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The painting order matters: halo, shadow, gradient and outline each cover part of what was
    // drawn before.
    painter.fillPath(path.translated(2, 2), QColor(0, 0, 0, 90));
    // Taken from the outline after its move, so the two colours fall exactly on the top and bottom
    // of the letters.
    QLinearGradient gradient(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    gradient.setColorAt(0, QColor::fromRgb(DialogTexts().TitleTopColor));
    gradient.setColorAt(1, QColor::fromRgb(DialogTexts().TitleBottomColor));
    painter.fillPath(path, gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    painter.drawPath(path);
    return art;
}
} // namespace

TAboutDialog::TAboutDialog()
    : TDialogBase(QStringLiteral("About ") + Application().Title(),
                  {504, DialogTexts().AboutHeight}) {
    // The base constructor has already fixed the size, so this is the final inner height.
    const int innerHeight = height();
    auto* imagePanel = new QFrame(this);
    imagePanel->setObjectName(QStringLiteral("ImagePanel"));
    imagePanel->setFrameStyle(QFrame::Panel | QFrame::Plain);
    imagePanel->setGeometry(0, 0, PanelWidth, innerHeight);
    auto* image = new QLabel(imagePanel);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(imagePanel->contentsRect());
    image->setPixmap(CutOut(DialogPicture(QStringLiteral("AboutImage")), image->size()));

    Title = AddPicture(QStringLiteral("Title"), TitleArtwork(Application().Title(), font()),
                       {ColumnLeft, 8});
    Title->setAttribute(Qt::WA_TranslucentBackground);

    const QString programFile = QCoreApplication::applicationFilePath();
    const QString versionFormat = QString::fromLatin1(DialogTexts().VersionFormat);
    Version = AddLabel(
        QStringLiteral("Version"),
        versionFormat.arg(GetFileVersionValue(programFile, QStringLiteral("ProductVersion"))), {});
    QFont small = font();
    small.setPixelSize(9);
    Version->setFont(small);
    Version->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Has to follow setFont, because the width measured here places the label 8 pixels inside the
    // title's right edge.
    Version->adjustSize();
    Version->move(Title->x() + Title->width() - Version->width() - 8, Title->y() + 4);

    // bottom() is the last row inside the title, so adding 9 leaves 8 free rows: a title from 8
    // with height 64 ends at row 71, and the notice starts at 80.
    const int noticeTop = Title->geometry().bottom() + 9;
    Notice = AddLabel(QStringLiteral("Notice"),
                      GetFileVersionValue(programFile, QStringLiteral("LegalCopyright")),
                      {ColumnLeft, noticeTop, ColumnWidth, 16});

    HomePage = new TLinkLabel(QString::fromLatin1(MakerHomePage), this);
    HomePage->setObjectName(QStringLiteral("HomePage"));
    HomePage->setToolTip(QString::fromLatin1(MakerHomePage));
    QFont link = font();
    link.setUnderline(true);
    HomePage->setFont(link);
    HomePage->setStyleSheet(QStringLiteral("color: blue"));
    HomePage->setCursor(Qt::PointingHandCursor);
    // Shrinks the label to its text, so the rest of the row does not act as a link.
    HomePage->adjustSize();
    HomePage->move(ColumnLeft, noticeTop + 20);

    // The disclaimer sits at the bottom of the column, the bevel line above it.
    Comments = AddLabel(
        QStringLiteral("Comments"),
        QStringLiteral(
            "This product is provided as is, without warranty of any kind, express or implied. "
            "You bear the whole risk as to its quality and performance. Its author shall not be "
            "liable for any damages arising from the use or misuse of this product."),
        {}, true);
    const int commentsHeight = Comments->heightForWidth(ColumnWidth);
    // With a height of 268 and a text of 60 the top is 200. A longer text would move up into the
    // link, so the top stops 22 below the link's bottom and the label gets only the height that is
    // left.
    const int commentsTop =
        std::max(innerHeight - 8 - commentsHeight, HomePage->geometry().bottom() + 22);
    Comments->setGeometry(ColumnLeft, commentsTop, ColumnWidth, innerHeight - 8 - commentsTop);
    AddBevel(QStringLiteral("Devider2"), {ColumnLeft, commentsTop - 10, ColumnWidth, 2});
}

// There is no default button to react to Enter, so the closing keys are handled here.
void TAboutDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        done(mrCancel);
        return;
    default:
        TDialogBase::keyPressEvent(event);
    }
}

// Plain labels and frames leave mouse events unaccepted, so a click on them arrives here as well.
void TAboutDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        done(mrCancel);
        return;
    }
    TDialogBase::mouseReleaseEvent(event);
}

void TAboutDialog::Execute() {
    TAboutDialog dialog;
    dialog.ShowModal();
}
