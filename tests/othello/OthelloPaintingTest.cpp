// test-kind: gui
// The painted board at every disc size and angle, laid out as Flipstone's window lays it out.
// Each picture is also saved as othello-board-<size>-<angle>.png (kept in the folder
// GB_SCREENSHOTS names) to be looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "tests/othello/support/Diagram.h"
#include "tests/othello/support/gui/OthelloTesting.h"
#include "tools/pictures/ResourceNames.h"

using namespace othello;
using namespace othello::test;

namespace {

// Black on A1, White on H1; the rest a game's opening.
const std::string Opening = Diagram({"B      W", "        ", "        ", "   WB   ", "   BW   ",
                                     "        ", "        ", "        "});

int Lightness(QRgb pixel) {
    return qGray(pixel);
}

struct TPaintCase {
    int squareSize;
    int angle;
};

class OthelloPainting : public ::testing::TestWithParam<TPaintCase> {};

TEST_P(OthelloPainting, DiscsAndMarksWhereTheBoardPutsThem) {
    const TPaintCase c = GetParam();
    TOthello game;
    game.BeginLoading();
    game.SetAutoSize(true);
    game.SetBoardBorderColor(clBtnShadow);
    game.SetBoardMarginColor(clBtnFace);
    game.SetBoardMarginTop(25);
    game.SetBoardMarginBottom(30);
    game.SetCoordinatesOffset(6);
    game.SetFixedSquareSize(true);
    game.SetSquareBorderColor(clNone);
    game.SetSquareSize(c.squareSize);
    game.SetMarkerOffset(2);
    for (auto [picture, name] :
         {std::pair{&game.SquarePattern(), pictures::kOthelloSquarePattern},
          std::pair{&game.SquareSelectPattern(), pictures::kOthelloSquareSelectPattern},
          std::pair{&game.SquareMarkPattern(), pictures::kOthelloSquareMarkPattern}})
        ASSERT_TRUE(picture->LoadFromFile(QString::fromLatin1(name))) << name;
    game.Loaded();
    game.show();
    PlayFrom(game, Opening, plSecond);
    game.SetBoardAngle(c.angle);
    DeliverPostedMessages();

    const TRect image = game.BoardImageRect();
    const QImage& bitmap = game.BoardBitmap();
    ASSERT_EQ(bitmap.width(), image.Right - image.Left);
    const auto centre = [&](int square) {
        const TRect r = game.GetSquareRect(square);
        return bitmap.pixel((r.Left + r.Right) / 2 - image.Left,
                            (r.Top + r.Bottom) / 2 - image.Top);
    };
    EXPECT_TRUE(TPictureFolder().Save(
        game.grab().toImage(),
        QStringLiteral("othello-board-%1-%2.png").arg(c.squareSize).arg(c.angle)));

    EXPECT_LT(Lightness(centre(A1)), 90) << "Black's disc on A1";
    EXPECT_GT(Lightness(centre(H1)), 160) << "White's disc on H1";
    // Empty squares show the green pattern, legal placements too (their mark is on the edge).
    for (int square : {B2, C4}) {
        const QRgb p = centre(square);
        EXPECT_GT(qGreen(p), qRed(p) + 20) << square;
        EXPECT_GT(qGreen(p), qBlue(p) + 20) << square;
    }
    // A1 is at the top left of the unrotated board and turns with it.
    const TRect a1 = game.GetSquareRect(A1), b = game.BoardRect();
    const bool left = a1.Left == b.Left, top = a1.Top == b.Top;
    EXPECT_EQ(left, c.angle == 0 || c.angle == 270);
    EXPECT_EQ(top, c.angle == 0 || c.angle == 90);
}

INSTANTIATE_TEST_SUITE_P(SizesAndAngles, OthelloPainting,
                         ::testing::Values(TPaintCase{20, 0}, TPaintCase{30, 0}, TPaintCase{40, 0},
                                           TPaintCase{50, 0}, TPaintCase{60, 0}, TPaintCase{50, 90},
                                           TPaintCase{50, 180}, TPaintCase{50, 270},
                                           TPaintCase{20, 90}, TPaintCase{30, 180},
                                           TPaintCase{40, 270}),
                         [](const auto& info) {
                             return "size" + std::to_string(info.param.squareSize) + "angle" +
                                    std::to_string(info.param.angle);
                         });

// Each legal placement shows its move's score in the square; other squares show nothing.
TEST(OthelloPaintingScores, ScoresStandOnLegalSquaresOnly) {
    TOthello game;
    game.SetSquareBorderColor(clNone);
    game.SetSquareSize(50);
    game.SetPositionScoreDisplay(slCenter);
    game.SetAutoSize(true);
    game.show();
    PlayFrom(game, Opening, plSecond);
    DeliverPostedMessages();
    EXPECT_TRUE(TPictureFolder().Save(game.grab().toImage(), "othello-board-scores.png"));

    const TRect image = game.BoardImageRect();
    const auto darkPixels = [&](int square) {
        const TRect r = game.GetSquareRect(square);
        int count = 0;
        for (int y = r.Top; y < r.Bottom - 1; ++y)
            for (int x = r.Left; x < r.Right - 1; ++x)
                count +=
                    Lightness(game.BoardBitmap().pixel(x - image.Left, y - image.Top)) < 40 ? 1 : 0;
        return count;
    };
    for (int square : {D3, C4, F5, E6})
        EXPECT_GT(darkPixels(square), 0) << square;
    for (int square : {A2, B3, G7})
        EXPECT_EQ(darkPixels(square), 0) << square;
}

} // namespace
