// test-kind: gui threaded
// What the board control paints into its off-screen image: margins and labels, squares,
// marks and selection, pieces through their masks, rotation and the square cache.
#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include "platform/gui/PostedMessages.h"
#include "platform/gui/QtRect.h"
#include "tests/framework/support/gui/ControlTesting.h"
#include "tests/framework/support/gui/GridControl.h"

namespace {

const QColor Light(240, 220, 170);
const QColor Dark(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor WhitePiece(250, 250, 250);
const QColor BlackPiece(30, 30, 30);

// Records the edge labels in the order they are asked for.
class TLabelGridControl : public TGridControl {
public:
    mutable std::vector<std::string> labels;
    void GetRowLabel(int row, std::string& text) const override {
        TGridControl::GetRowLabel(row, text);
        labels.push_back(text);
    }
    void GetColLabel(int col, std::string& text) const override {
        TGridControl::GetColLabel(col, text);
        labels.push_back(text);
    }
};

class BoardPaintingTest : public ::testing::Test {
protected:
    void SetUp() override { Prepare(control); }

    static void Prepare(TGridControl& c) {
        c.SetSquareBorderColor(clNone);
        c.SetSquareSize(60);
        c.resize(480, 480);
        c.show();
        DeliverPostedMessages();
    }
    void StartPlaying() {
        control.Grid().Reset();
        control.SetBoardMode(gbmPlay);
        DeliverPostedMessages();
    }
    QColor Pixel(int x, int y) const { return control.BoardBitmap().pixelColor(x, y); }
    // The bounding box of the pixels inside area that differ from background.
    static TRect Ink(const QImage& image, const TRect& area, const QColor& background) {
        TRect box{area.Right, area.Bottom, area.Left, area.Top};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (image.pixelColor(x, y) != background) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x + 1);
                    box.Bottom = std::max(box.Bottom, y + 1);
                }
        return box;
    }

    TGridControl control;
};

bool Within(const TRect& inner, const TRect& outer) {
    return !inner.IsEmpty() && inner.Left >= outer.Left && inner.Top >= outer.Top &&
           inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

} // namespace

TEST_F(BoardPaintingTest, SquaresAndPiecesOfThePlayedBoard) {
    StartPlaying();
    TPictureFolder().Save(control.grab().toImage(), "gridboard-play.png");
    EXPECT_EQ(control.BoardBitmap().size(), QSize(480, 480));
    EXPECT_EQ(Pixel(60 + 1, 60 + 1), Light);         // square 9
    EXPECT_EQ(Pixel(60 + 1, 1), Dark);               // square 1
    EXPECT_EQ(Pixel(30, 30), BlackPiece);            // player 2 on the top row
    EXPECT_EQ(Pixel(30, 450), WhitePiece);           // player 1 on the bottom row
    EXPECT_EQ(Pixel(7 * 60 + 5, 7 * 60 + 5), Light); // the mask shows the square around the disc
}

TEST_F(BoardPaintingTest, MarkOfASelectableSquare) {
    StartPlaying();
    // Square 0 (light) can be selected: R = (0, 0, 60, 60), mark (3, 3, 58, 58), pen 2 wide.
    for (int x : {2, 3, 56, 57})
        EXPECT_EQ(Pixel(x, 30), Red) << x;
    for (int x : {1, 4, 55, 58})
        EXPECT_EQ(Pixel(x, 30), Light) << x;
    for (int y : {2, 3, 56, 57})
        EXPECT_EQ(Pixel(30, y), Red) << y;
    EXPECT_EQ(Pixel(2, 90), Dark); // square 8 is empty and cannot be selected

    control.SetMarkerOffset(5);
    EXPECT_EQ(Pixel(5, 30), Red);
    EXPECT_EQ(Pixel(2, 30), Light);

    // No marks while paused or in setup.
    control.SetPaused(true);
    EXPECT_EQ(Pixel(5, 30), Light);
    control.SetPaused(false);
    EXPECT_EQ(Pixel(5, 30), Red);
    control.SetBoardMode(gbmSetup);
    EXPECT_EQ(Pixel(5, 30), Light);
}

TEST_F(BoardPaintingTest, SelectionColourPatternAndNeither) {
    StartPlaying();
    control.SetSelectedSquare(0);
    control.RedrawSquares(false);
    EXPECT_EQ(Pixel(1, 1), Red);
    EXPECT_EQ(Pixel(2, 30), Red); // filled, not marked
    EXPECT_EQ(Pixel(30, 30), BlackPiece);

    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    TPicture pattern;
    pattern.SetGraphic(blue);
    control.SetSquareLightSelectPattern(pattern);
    EXPECT_EQ(Pixel(1, 1), QColor(0, 0, 255));

    control.SquareLightSelectPattern().Clear();
    control.SetSquareLightSelectColor(clNone);
    EXPECT_EQ(Pixel(1, 1), Light);
}

TEST_F(BoardPaintingTest, RotationMovesSquareZero) {
    control.SetBoardAsText("o");
    struct Case {
        int angle, x, y;
    } cases[] = {{0, 30, 30}, {90, 450, 30}, {180, 450, 450}, {270, 30, 450}};
    for (const Case& c : cases) {
        control.SetBoardAngle(c.angle);
        EXPECT_EQ(Pixel(c.x, c.y), BlackPiece) << c.angle;
        int pieces = 0;
        for (int y = 30; y < 480; y += 60)
            for (int x = 30; x < 480; x += 60)
                pieces += Pixel(x, y) == BlackPiece;
        EXPECT_EQ(pieces, 1) << c.angle;
    }
    control.SetBoardAngle(90);
    TPictureFolder().Save(control.grab().toImage(), "gridboard-90.png");
}

TEST_F(BoardPaintingTest, SquareCacheSkipsUnchangedSquares) {
    StartPlaying();
    control.RedrawSquares(false);
    control.drawSquareCount = 0;
    control.RedrawSquares(false);
    EXPECT_EQ(control.drawSquareCount, 0);
    control.RedrawSquares(true);
    EXPECT_EQ(control.drawSquareCount, 64);

    control.SetBoardMode(gbmSetup);
    control.drawnSquares.clear();
    control.SetSquarePiece(36, 0);
    EXPECT_EQ(control.drawnSquares, std::vector<int>{36});
    EXPECT_EQ(Pixel(4 * 60 + 30, 4 * 60 + 30), WhitePiece);

    // A dragged piece's square is drawn empty until the drag ends.
    control.SetDragSquare(36);
    control.RedrawSquares(false);
    EXPECT_EQ(Pixel(4 * 60 + 30, 4 * 60 + 30), Light);
    control.SetDragSquare(-1);
    control.RedrawSquares(false);
    EXPECT_EQ(Pixel(4 * 60 + 30, 4 * 60 + 30), WhitePiece);
}

TEST_F(BoardPaintingTest, UpdateBracketDrawsOnceAtTheEnd) {
    control.drawSquareCount = 0;
    control.BeginUpdate();
    control.BeginUpdate();
    control.RedrawBoard();
    control.SetBoardMarginColor(clBlue);
    control.EndUpdate();
    EXPECT_EQ(control.drawSquareCount, 0);
    control.EndUpdate();
    EXPECT_EQ(control.drawSquareCount, 64);

    // Rotation runs in a bracket of its own: one redraw of the board.
    control.drawSquareCount = 0;
    control.SetBoardAngle(180);
    EXPECT_EQ(control.drawSquareCount, 64);
}

TEST_F(BoardPaintingTest, SetPieceImagesCutsCellsInOrder) {
    QImage strip(96, 24, QImage::Format_RGB32);
    const QColor colours[4] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200),
                               QColor(200, 200, 0)};
    QPainter painter(&strip);
    for (int i = 0; i < 4; ++i) {
        painter.fillRect(i * 24, 0, 24, 24, QColor(255, 0, 255));
        painter.fillRect(i * 24 + 4, 4, 16, 16, colours[i]);
    }
    painter.end();
    control.SetPieceImages(strip, 1, 4);
    TImageList& images = control.PieceImages();
    ASSERT_EQ(images.Count(), 4);
    EXPECT_EQ(images.Width(), 24);
    EXPECT_EQ(images.Height(), 24);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(images.Image(i).pixelColor(12, 12), colours[i]) << i;
        EXPECT_EQ(images.Image(i).pixelColor(0, 0).alpha(), 0)
            << i; // the bottom-left colour is the mask
    }

    // Rows or columns of 0, or more cells than pixels, are refused and change nothing.
    EXPECT_THROW(control.SetPieceImages(strip, 0, 4), Exception);
    EXPECT_THROW(control.SetPieceImages(strip, 1, 0), Exception);
    EXPECT_THROW(control.SetPieceImages(strip, 1, 97), Exception);
    EXPECT_EQ(images.Count(), 4);
}

TEST_F(BoardPaintingTest, EdgeLabelsOnlyInMarginsWiderThanTheirOffset) {
    TLabelGridControl labelled;
    labelled.SetBoardMarginLeft(20);
    labelled.SetBoardMarginTop(25);
    labelled.SetBoardMarginRight(20);
    labelled.SetBoardMarginBottom(30);
    labelled.SetSquareBorderColor(clNone);
    labelled.SetSquareSize(50);
    labelled.resize(440, 455);
    labelled.show();
    DeliverPostedMessages();
    const QImage& image = labelled.BoardBitmap();
    ASSERT_EQ(image.size(), QSize(440, 455));
    TPictureFolder().Save(labelled.grab().toImage(), "gridboard-labels.png");
    labelled.labels.clear();
    labelled.RedrawBoard();
    const QFontMetrics metrics(labelled.font());

    // Left: right-aligned, 5 pixels from the squares; top: bottom-aligned, 5 pixels above them.
    // (The cells are looked at inside the board's one-pixel outline.)
    for (int row = 0; row < 8; ++row) {
        const TRect cell{1, 25 + row * 50, 20, 75 + row * 50};
        const TRect ink = Ink(image, cell, Qt::white);
        EXPECT_TRUE(Within(ink, TRect{15 - metrics.horizontalAdvance(QString::number(row + 1)),
                                      cell.Top, 15, cell.Bottom}))
            << row;
    }
    for (int col = 0; col < 8; ++col) {
        const TRect cell{20 + col * 50, 1, 70 + col * 50, 25};
        EXPECT_TRUE(Within(Ink(image, cell, Qt::white),
                           TRect{cell.Left, 20 - metrics.height(), cell.Right, 20}))
            << col;
    }
    // Right and bottom margins show them too, 5 pixels from the squares.
    EXPECT_TRUE(Within(Ink(image, {420, 25, 439, 75}, Qt::white), TRect{425, 25, 439, 75}));
    EXPECT_TRUE(Within(Ink(image, {20, 425, 70, 454}, Qt::white),
                       TRect{20, 430, 70, 430 + metrics.height()}));
    EXPECT_EQ(labelled.labels,
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C",
                                        "D", "E", "F", "G", "H", "1", "2", "3", "4", "5", "6",
                                        "7", "8", "A", "B", "C", "D", "E", "F", "G", "H"}));

    // Rotated a quarter turn, the left margin names columns and the top one rows.
    labelled.labels.clear();
    labelled.SetBoardAngle(90);
    const std::vector<std::string> first(labelled.labels.begin(), labelled.labels.begin() + 16);
    EXPECT_EQ(first, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "8", "7",
                                               "6", "5", "4", "3", "2", "1"}));

    // Margins not wider than the offset show no labels.
    labelled.labels.clear();
    labelled.SetBoardLabelOffset(20);
    EXPECT_EQ(labelled.labels.size(), 16u); // only the top and bottom margins are wider
    labelled.SetBoardLabels(BoardLabelBit(blLeft));
    EXPECT_TRUE(Ink(image, {1, 1, 439, 25}, Qt::white).IsEmpty());
}

TEST_F(BoardPaintingTest, SquareLabelsInTheirNinePlaces) {
    control.SetSquareLabelOffset(4);
    const QFontMetrics metrics(control.font());
    const int tw = metrics.horizontalAdvance("A1");
    const int th = metrics.height();
    const int o = 4;
    const TRect r{0, 0, 60, 60}; // square 0 without borders
    struct Case {
        TSquareLabel place;
        int x, y;
    } cases[] = {
        {slCenter, (60 - tw) / 2, (60 - th) / 2},
        {slLeftCenter, o, (60 - th) / 2},
        {slLeftTop, o, o},
        {slTopCenter, (60 - tw) / 2, o},
        {slRightTop, 60 - o - tw, o},
        {slRightCenter, 60 - o - tw, (60 - th) / 2},
        {slRightBottom, 60 - o - tw, 60 - o - th},
        {slBottomCenter, (60 - tw) / 2, 60 - o - th},
        {slLeftBottom, o, 60 - o - th},
    };
    for (const Case& c : cases) {
        control.SetSquareLabel(c.place);
        const TRect ink = Ink(control.BoardBitmap(), r, Light);
        EXPECT_TRUE(Within(ink, RectOf(c.x, c.y, tw + 1, th))) << int(c.place);
    }
    control.SetSquareLabel(slNone);
    EXPECT_TRUE(Ink(control.BoardBitmap(), r, Light).IsEmpty());
}

TEST_F(BoardPaintingTest, BordersFrameEverySquareAndTheBoard) {
    TGridControl framed;
    framed.SetSquareSize(50);
    framed.SetBoardMarginLeft(10);
    framed.resize(411, 401);
    framed.show();
    DeliverPostedMessages();
    const QImage& image = framed.BoardBitmap();
    ASSERT_EQ(image.size(), QSize(411, 401));
    EXPECT_EQ(image.pixelColor(0, 200), QColor(0, 0, 0));       // the board's outline
    EXPECT_EQ(image.pixelColor(5, 200), QColor(255, 255, 255)); // the margin
    EXPECT_EQ(image.pixelColor(10, 200), QColor(0, 0, 0));      // the squares' left line
    EXPECT_EQ(image.pixelColor(60, 25), QColor(0, 0, 0));  // the line shared by squares 0 and 1
    EXPECT_EQ(image.pixelColor(410, 25), QColor(0, 0, 0)); // the last line
    EXPECT_EQ(image.pixelColor(11, 1), Light);
    EXPECT_EQ(image.pixelColor(61, 1), Dark);
}

TEST_F(BoardPaintingTest, NothingIsDrawnWhileAnAnimationIsShownAndAllAfterIt) {
    StartPlaying();
    ASSERT_TRUE(control.PostSelf(control.Messages().AnimateBegin));
    DeliverPostedMessages();
    ASSERT_TRUE(control.Animating());
    control.drawSquareCount = 0;
    control.RedrawBoard();
    control.SetSquarePiece(36, 0);
    EXPECT_EQ(control.drawSquareCount, 0);
    ASSERT_TRUE(control.PostSelf(control.Messages().AnimateEnd));
    DeliverPostedMessages();
    EXPECT_FALSE(control.Animating());
    EXPECT_EQ(control.drawSquareCount, 64);
    EXPECT_EQ(Pixel(4 * 60 + 30, 4 * 60 + 30), WhitePiece);
}

TEST_F(BoardPaintingTest, ARelayoutWhileAnAnimationIsShownDrawsTheWholeBoardAfterIt) {
    TGridControl framed;
    framed.SetSquareSize(50);
    framed.SetBoardMarginLeft(10);
    framed.SetBoardMarginColor(clBlue);
    framed.resize(411, 401);
    framed.show();
    DeliverPostedMessages();
    ASSERT_TRUE(framed.PostSelf(framed.Messages().AnimateBegin));
    DeliverPostedMessages();
    // The new, larger image is drawn only once the animation is over: margin and outline too.
    framed.SetSquareSize(40);
    ASSERT_TRUE(framed.PostSelf(framed.Messages().AnimateEnd));
    DeliverPostedMessages();
    const QImage& image = framed.BoardBitmap();
    ASSERT_EQ(image.size(), QSize(331, 321));
    EXPECT_EQ(image.pixelColor(0, 160), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 160), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(11, 1), Light);
}

TEST_F(BoardPaintingTest, PaintSquareNowFromAnotherThreadWaitsForTheGuiThread) {
    TGridControl flip(OthelloBoardBehaviour);
    Prepare(flip);
    std::atomic<bool> done{false};
    std::thread animation([&] {
        flip.PaintSquareNow(9, 1); // lifts nothing, puts player 2's piece on square 9
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done.load(); }, 10000);
    animation.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(flip.BoardBitmap().pixelColor(90, 90), BlackPiece);
    // The square cache knows what was painted, so the next redraw puts the real square back.
    flip.RedrawSquares(false);
    EXPECT_EQ(flip.BoardBitmap().pixelColor(90, 90), Light);
}

// Lets the board's window go when a paint request from another thread reaches it, before it
// is painted: recreated, the request arrives for the old window; destroyed, Qt drops it.
class TWindowGoesFirst : public QObject {
public:
    TWindowGoesFirst(TGridControl& control, bool destroy) : control_(control), destroy_(destroy) {
        control.installEventFilter(this);
    }
    std::atomic<bool> seen{false};

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Events keep coming while the control is destroyed; only posted messages are its.
        if (seen || event->type() != TWindowMessageEvent::EventType())
            return false;
        const TWindowMessage* message = PostedMessageOf(event, control_.Handle(), nullptr);
        if (!message || message->Msg != control_.Messages().PaintSquare)
            return false;
        seen = true;
        if (destroy_)
            return true; // the control is destroyed before the request is delivered
        control_.RecreateWnd();
        return false;
    }

private:
    TGridControl& control_;
    const bool destroy_;
};

TEST_F(BoardPaintingTest, PaintSquareNowReturnsWhenItsRequestIsDropped) {
    for (bool destroy : {false, true}) {
        auto flip = std::make_unique<TGridControl>(OthelloBoardBehaviour);
        Prepare(*flip);
        TWindowGoesFirst goesFirst(*flip, destroy);
        std::atomic<bool> done{false};
        std::thread animation([&done, target = flip.get()] {
            // Not through the virtual table: the destructor below rewrites it, ordered after
            // this call only by Qt's event queue, whose lock the thread checker cannot see.
            target->TGameBoardControl::PaintSquareNow(9, 1);
            done = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return goesFirst.seen.load(); }, 10000)) << destroy;
        if (destroy)
            flip.reset();
        if (!QTest::qWaitFor([&] { return done.load(); }, 10000)) {
            ADD_FAILURE() << "the painting thread still waits; destroy " << destroy;
            animation.detach(); // nothing will ever answer it
            continue;
        }
        animation.join();
    }
}

// Full screen shows white labels on a black margin: the labels take the palette's text colour.
TEST_F(BoardPaintingTest, LabelsTakeThePaletteTextColour) {
    TLabelGridControl labelled;
    labelled.SetBoardMarginLeft(20);
    labelled.SetBoardMarginColor(clBlack);
    labelled.SetSquareSize(50);
    labelled.resize(420, 400);
    labelled.show();
    DeliverPostedMessages();
    QPalette palette = labelled.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    labelled.setPalette(palette);
    const QImage& image = labelled.BoardBitmap();
    int brightest = 0;
    for (int y = 1; y < 50; ++y)
        for (int x = 1; x < 19; ++x)
            brightest = std::max(brightest, qGray(image.pixel(x, y)));
    EXPECT_GT(brightest, 200);

    // The labels inside the squares too, whatever pen drew the square before.
    palette.setColor(QPalette::WindowText, Qt::red);
    labelled.setPalette(palette);
    labelled.SetSquareLabel(slLeftTop);
    TRect square;
    labelled.GetSquareRect(9, square);
    int reddish = 0;
    for (int y = square.Top; y < square.Bottom; ++y)
        for (int x = square.Left; x < square.Right; ++x) {
            const QColor c = image.pixelColor(x, y);
            reddish += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_GT(reddish, 0);
}
