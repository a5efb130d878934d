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

#include <string>

namespace {

using namespace pictures;

class PicturesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "PicturesTest";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app_ = new QCoreApplication(argc, argv);
  }
  static QCoreApplication* app_;
};
QCoreApplication* PicturesTest::app_ = nullptr;

QString Str(const std::string& s) { return QString::fromStdString(s); }

struct Expected {
  std::string name;
  int width, height;
};

TEST_F(PicturesTest, EveryPictureLoadsWithItsSize) {
  std::vector<Expected> expected;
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
  for (const char* program : {"flipstone", "hopstone"}) {
    const std::string dir = std::string(kDialogsPrefix) + program;
    expected.push_back({dir + kAboutImage, 160, 300});
    expected.push_back({dir + kAboutTitle, 360, 64});
    for (const char* finish : {kHumanWon, kComputerWon, kFinish})
      expected.push_back({dir + finish, 64, 64});
  }
  for (const Expected& e : expected) {
    const QImage image(Str(e.name));
    ASSERT_FALSE(image.isNull()) << e.name;
    EXPECT_EQ(image.width(), e.width) << e.name;
    EXPECT_EQ(image.height(), e.height) << e.name;
  }
}

TEST_F(PicturesTest, CheckersPatternsAreJpeg) {
  QFile file(kCheckersSquareDarkPattern);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(3) == QByteArray("\xFF\xD8\xFF", 3));
}

// Every cell's bottom-left pixel is the key colour, no visible pixel has that colour, and each
// cell holds a piece (its centre is opaque).
TEST_F(PicturesTest, PieceStripsKeyOnTheirBottomLeftPixel) {
  for (int n : kPieceSizes)
    for (const auto& [prefix, cells] : {std::pair{kOthelloPiecesPrefix, 2},
                                        std::pair{kCheckersPiecesPrefix, 4}}) {
      const std::string name = prefix + std::to_string(n) + kPiecesSuffix;
      const QImage image = QImage(Str(name)).convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(image.isNull()) << name;
      for (int c = 0; c < cells; ++c) {
        const QRgb key = image.pixel(c * n, n - 1);
        EXPECT_EQ(key, 0x00FF00FFu) << name << " cell " << c;
        EXPECT_EQ(qAlpha(image.pixel(c * n + n / 2, n / 2)), 255) << name << " cell " << c;
      }
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QRgb px = image.pixel(x, y);
          if (qAlpha(px) != 0) {
            ASSERT_NE(px & 0xFFFFFFu, 0xFF00FFu) << name << " at " << x << "," << y;
          } else {
            ASSERT_EQ(px, 0x00FF00FFu) << name << " at " << x << "," << y;
          }
        }
    }
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    const QString relative = QDir(first.path()).relativeFilePath(path);
    const QByteArray bytes = ReadAll(path);
    ASSERT_FALSE(bytes.isEmpty()) << relative.toStdString();
    EXPECT_EQ(bytes, ReadAll(QDir(second.path()).filePath(relative))) << relative.toStdString();
    EXPECT_EQ(bytes, ReadAll(":/" + relative)) << relative.toStdString();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
