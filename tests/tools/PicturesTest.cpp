// test-kind: gui
// The generated resources: every name the programs load is there with its size, piece strips
// cut cleanly on their key colour, and the generator writes the same bytes every time.
#include "tools/pictures/ResourceNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace pictures;

class PicturesTest : public ::testing::Test {
protected:
    // Qt allows one application object per process, so an existing one is kept and app_ stays
    // null. The arguments are static because QCoreApplication refers to them for its whole life.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "PicturesTest";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app_ = new QCoreApplication(argc, argv);
    }
    static QCoreApplication* app_;
};
QCoreApplication* PicturesTest::app_ = nullptr;

QString Str(const std::string& s) {
    return QString::fromStdString(s);
}

// A resource name and the exact pixel size its picture must have.
struct Expected {
    std::string name;
    int width, height;
};

TEST_F(PicturesTest, EveryPictureLoadsWithItsSize) {
    std::vector<Expected> expected;
    // Strips hold square cells side by side, two for Othello and four for Checkers: n = 40 would
    // need 80 by 40 and 160 by 40.
    for (int n : kPieceSizes) {
        expected.push_back({kOthelloPiecesPrefix + std::to_string(n) + kPiecesSuffix, 2 * n, n});
        expected.push_back({kCheckersPiecesPrefix + std::to_string(n) + kPiecesSuffix, 4 * n, n});
    }
    for (const char* pattern :
         {kOthelloSquarePattern, kOthelloSquareSelectPattern, kOthelloSquareMarkPattern,
          kCheckersSquareDarkPattern, kCheckersSquareDarkSelectPattern,
          kCheckersSquareDarkMarkPattern, kCheckersSquareLightPattern,
          kCheckersSquareLightSelectPattern, kCheckersSquareLightMarkPattern})
        expected.push_back({pattern, 64, 64});
    for (const char* icon : {kIconComputer, kIconDisk, kIconMemory})
        expected.push_back({icon, 32, 32});
    // Both programs have the same set of dialog pictures, each under its own folder.
    for (const char* program : {"flipstone", "hopstone"}) {
        const std::string dir = std::string(kDialogsPrefix) + program;
        expected.push_back({dir + kAboutImage, 160, 300});
        expected.push_back({dir + kAboutTitle, 360, 64});
        for (const char* finish : {kHumanWon, kComputerWon, kFinish})
            expected.push_back({dir + finish, 64, 64});
    }
    // What differs between the programs' image lists: the resource prefix and the number of images
    // in two of the strips.
    struct Program {
        const char* prefix;
        int pieceImages, thinkFrames;
    };
    for (const Program& program :
         {Program{kFlipstonePrefix, kFlipstonePieceImageCount, kFlipstoneThinkIconCount},
          Program{kHopstonePrefix, kHopstonePieceImageCount, kHopstoneThinkIconCount}}) {
        const std::string prefix = program.prefix;
        // An image list is one row, so its width is image size times count: five images of 16
        // pixels would make 80 by 16.
        for (const char* list : {kToolbarImages, kHotToolbarImages, kDisabledToolbarImages})
            expected.push_back(
                {prefix + list, kToolbarImageSize * kToolbarImageCount, kToolbarImageSize});
        expected.push_back(
            {prefix + kPieceImages, kPieceImageSize * program.pieceImages, kPieceImageSize});
        expected.push_back(
            {prefix + kThinkIcons, kThinkIconSize * program.thinkFrames, kThinkIconSize});
        expected.push_back({prefix + kPauseGlyph, kGlyphSize, kGlyphSize});
        expected.push_back({prefix + kResumeGlyph, kGlyphSize, kGlyphSize});
    }
    for (const Expected& e : expected) {
        const QImage image(Str(e.name));
        // A missing or undecodable resource gives a null image and ends the test here, while wrong
        // sizes are collected over the whole list.
        ASSERT_FALSE(image.isNull()) << e.name;
        EXPECT_EQ(image.width(), e.width) << e.name;
        EXPECT_EQ(image.height(), e.height) << e.name;
    }
}

TEST_F(PicturesTest, CheckersPatternsAreJpeg) {
    QFile file(kCheckersSquareDarkPattern);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Checks the file's leading bytes, because QImage detects the format by itself and the size
    // test would accept another one. FF D8 opens a JPEG and the next FF begins its following
    // marker.
    EXPECT_TRUE(file.read(3) == QByteArray("\xFF\xD8\xFF", 3));
}

// Every cell's bottom-left pixel is the key colour, no visible pixel has that colour, and each
// cell holds a piece (its centre is opaque).
TEST_F(PicturesTest, PieceStripsKeyOnTheirBottomLeftPixel) {
    for (int n : kPieceSizes)
        for (const auto& [prefix, cells] :
             {std::pair{kOthelloPiecesPrefix, 2}, std::pair{kCheckersPiecesPrefix, 4}}) {
            const std::string name = prefix + std::to_string(n) + kPiecesSuffix;
            // One fixed format makes the alpha and colour comparisons below independent of how the
            // file stores its pixels.
            const QImage image = QImage(Str(name)).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << name;
            for (int c = 0; c < cells; ++c) {
                // Row n - 1 is the bottom one. With n = 40, cell 1 has its key pixel at (40, 39)
                // and its centre at (60, 20).
                const QRgb key = image.pixel(c * n, n - 1);
                // The value reads as alpha, red, green, blue: magenta with alpha 0.
                EXPECT_EQ(key, 0x00FF00FFu) << name << " cell " << c;
                EXPECT_EQ(qAlpha(image.pixel(c * n + n / 2, n / 2)), 255) << name << " cell " << c;
            }
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb px = image.pixel(x, y);
                    // Partly transparent pixels count as visible too. The mask drops alpha, so
                    // magenta is refused at any opacity above zero.
                    if (qAlpha(px) != 0) {
                        ASSERT_NE(px & 0xFFFFFFu, 0xFF00FFu) << name << " at " << x << "," << y;
                    } else {
                        // Fully transparent pixels must carry the key colour as well; transparent
                        // black, 0x00000000, fails.
                        ASSERT_EQ(px, 0x00FF00FFu) << name << " at " << x << "," << y;
                    }
                }
        }
}

// Reads a little-endian number of up to four bytes, starting from the highest. Bytes 22 56 00 00
// (hex) give 0, 0, 0x56, then 0x5622 = 22050. The cast to uint8_t stops bytes from 0x80 up from
// being sign-extended. The caller keeps at + bytes within b.
uint32_t Le(const QByteArray& b, int at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Each sound is a 44-byte RIFF header of 16-bit mono PCM at 22050 Hz and a short clip that
// starts and ends near silence.
TEST_F(PicturesTest, SoundsArePcmWaves) {
    for (const char* name :
         {kSoundMove, kSoundNullMove, kSoundSimpleMove, kSoundAttackMove, kSoundPromote}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray b = file.readAll();
        // Must end the test on a short file, since the header reads below index up to byte 43.
        ASSERT_GE(b.size(), 44) << name;
        EXPECT_EQ(b.left(4), "RIFF") << name;
        // The RIFF size leaves out the first 8 bytes, which are the tag and the size field itself.
        EXPECT_EQ(Le(b, 4, 4), static_cast<uint32_t>(b.size() - 8)) << name;
        EXPECT_EQ(b.mid(8, 8), "WAVEfmt ") << name;
        EXPECT_EQ(Le(b, 16, 4), 16u) << name;
        EXPECT_EQ(Le(b, 20, 2), 1u) << name; // PCM
        EXPECT_EQ(Le(b, 22, 2), 1u) << name; // mono
        EXPECT_EQ(Le(b, 24, 4), static_cast<uint32_t>(kSoundSampleRate)) << name;
        // Bytes per second: one channel of two-byte samples, so 22050 Hz gives 44100.
        EXPECT_EQ(Le(b, 28, 4), static_cast<uint32_t>(kSoundSampleRate * 2)) << name;
        EXPECT_EQ(Le(b, 32, 2), 2u) << name;
        EXPECT_EQ(Le(b, 34, 2), 16u) << name;
        EXPECT_EQ(b.mid(36, 4), "data") << name;
        const uint32_t data = Le(b, 40, 4);
        // The samples must fill the rest of the file exactly; the sample reads below depend on
        // this length.
        ASSERT_EQ(data, static_cast<uint32_t>(b.size() - 44)) << name;
        // Two bytes make a sample: 22050 bytes are 11025 samples, or 0.5 s at 22050 Hz.
        const double seconds = data / 2.0 / kSoundSampleRate;
        EXPECT_GE(seconds, 0.05) << name;
        EXPECT_LE(seconds, 0.8) << name;
        // The cast restores the sign: stored bytes FF FF read as 65535 and become -1.
        auto sample = [&](uint32_t i) { return static_cast<int16_t>(Le(b, 44 + 2 * i, 2)); };
        // The limit is 100 out of a 16-bit peak of 32767, about 0.3 percent.
        EXPECT_LT(std::abs(sample(0)), 100) << name;
        EXPECT_LT(std::abs(sample(data / 2 - 1)), 100) << name;
    }
}

// A file that can't be opened and an empty file both give an empty array, so callers must rule
// that out before comparing.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the generator started, finished within two minutes, did not crash and returned 0.
// The target folder is its single argument.
bool RunGenerator(const QString& dir) {
    QProcess process;
    process.start(QStringLiteral(PICTUREGEN), {dir});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Two runs give the same bytes, and the embedded resources are those bytes.
TEST_F(PicturesTest, GeneratorIsDeterministic) {
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    ASSERT_TRUE(RunGenerator(first.path()));
    ASSERT_TRUE(RunGenerator(second.path()));
    int files = 0;
    QDirIterator it(first.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below the output folder is also the resource name: a/b.png is compared with
        // a/b.png of the second run and with :/a/b.png.
        const QString relative = QDir(first.path()).relativeFilePath(path);
        const QByteArray bytes = ReadAll(path);
        // Without this, two unreadable files would compare as equal.
        ASSERT_FALSE(bytes.isEmpty()) << relative.toStdString();
        EXPECT_EQ(bytes, ReadAll(QDir(second.path()).filePath(relative))) << relative.toStdString();
        EXPECT_EQ(bytes, ReadAll(":/" + relative)) << relative.toStdString();
        ++files;
    }
    // An empty output folder would skip the loop and pass with nothing compared.
    EXPECT_GT(files, 0);
}

} // namespace
