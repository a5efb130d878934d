// test-kind: gui
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "apps/flipstone/Settings.h"
#include "apps/hopstone/Settings.h"
#include "platform/gui/Application.h"
#include "platform/gui/SettingsStore.h"

namespace {
// The largest uint32_t value, one byte short of 4 GiB, because 4 GiB itself would wrap to 0.
constexpr uint32_t GB4 = 0xFFFFFFFFu;
// The square size callback ignores the position it is given and answers 120, so what loading does
// to a stored size doesn't depend on the screen the test runs on.
const TSettingLimits Limits{GB4, [](QPoint) { return 120; }};

// The settings of a first run on this machine.
TFlipstoneSettings Defaults() {
    TFlipstoneSettings settings;
    // The memory default depends on the machine, so it is filled in here before loading. A load
    // that finds no stored value leaves it as it is.
    settings.MaxMemory = DefaultMaxMemory(GB4);
    return settings;
}
} // namespace

// Each test gets its own temporary directory, removed with the fixture, and the settings store is
// pointed at a numbered folder inside it. Call NextFolder or Store before loading content that
// must not mix with what was read earlier.
class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application().SetTitle("Flipstone");
        // When this fails, googletest skips the test body, so no test runs with the store still
        // pointing elsewhere.
        ASSERT_TRUE(config.isValid());
        NextFolder();
    }
    // QSettings caches files by name and may miss a rewrite within the same second.
    void NextFolder() {
        // The folder is only named here, not created. Store and the blocked key test call mkpath
        // themselves, while the other tests rely on SaveSettings to create what it needs.
        folder = config.path() + "/" + QString::number(++folders);
        TSettingsStore::SetUserFolder(folder);
    }
    // Built from the current folder on every call, so a path taken before NextFolder is out of
    // date after it.
    QString File() const { return folder + "/QUELLWICK/Flipstone.conf"; }
    // Writes the key's file by hand, as a user or another version might have left it.
    void Store(const QString& lines) {
        // Moving on first means that no value from an earlier Store is left beside the new lines.
        // Keys with blanks must be written with %20, as QSettings does in its INI format, and keys
        // without a group belong under [General].
        NextFolder();
        QDir().mkpath(folder + "/QUELLWICK");
        QFile file(File());
        // A failure here returns from Store only; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The data reaches the disk when the QFile goes out of scope and closes, which is before
        // the caller loads it.
        file.write(("[General]\n" + lines).toUtf8());
    }
    QTemporaryDir config;
    QString folder;
    int folders = 0;
};

TEST_F(ProgramSettingsTest, FirstRunKeepsTheDefaultsAndTheFirstCloseWritesAllTwelve) {
    TFlipstoneSettings settings = Defaults();
    // The result lists the names of the values that were found, so an empty list means that every
    // default was kept.
    EXPECT_TRUE(LoadSettings("Flipstone", settings.Table(), Limits).isEmpty());
    EXPECT_EQ(settings.WindowLeft, 119);
    EXPECT_EQ(settings.WindowTop, 63);
    EXPECT_TRUE(settings.Toolbar && settings.ShowHistory && settings.ShowHistoryTime);
    EXPECT_EQ(settings.ComputerPlayer, 1);
    EXPECT_EQ(settings.SearchDepth, 8);
    EXPECT_TRUE(settings.MarkSelectablePositions);
    EXPECT_EQ(settings.BoardAngle, 0);
    EXPECT_EQ(settings.BoardSquareSize, 50);
    EXPECT_TRUE(settings.EnableSounds);
    // A tenth of GB4 is 429496729.5, and the half goes to the even 429496730.
    EXPECT_EQ(settings.MaxMemory, 429496730u);

    ASSERT_TRUE(SaveSettings("Flipstone", settings.Table()));
    // Made without Defaults(), so the memory value expected below has to come from the file.
    TFlipstoneSettings again;
    const QStringList read = LoadSettings("Flipstone", again.Table(), Limits);
    // QStringList compares in order, so this fixes the sequence of the table as well as its names.
    // Adding or moving a setting changes this list.
    EXPECT_EQ(read, (QStringList{"Window Left", "Window Top", "Toolbar", "Show History",
                                 "Show History Time", "Computer Player", "Search Depth",
                                 "Mark Selectable Positions", "Board Angle", "Board Square Size",
                                 "Enable Sounds", "Max Memory"}));
    EXPECT_EQ(again.MaxMemory, 429496730u);
}

TEST_F(ProgramSettingsTest, RoundTripOfChangedValues) {
    TFlipstoneSettings settings = Defaults();
    settings.WindowLeft = -30;
    settings.Toolbar = false;
    settings.ShowHistoryTime = false;
    settings.ComputerPlayer = 3;
    settings.SearchDepth = 12;
    settings.BoardAngle = 270;
    settings.BoardSquareSize = 60;
    // 3145728000 would turn into -1149239296 if read back as a signed number. It is below the
    // upper limit for memory, so loading doesn't reduce it.
    settings.MaxMemory = 3000u * 1048576u; // above 2^31: stored as an unsigned DWORD
    ASSERT_TRUE(SaveSettings("Flipstone", settings.Table()));
    TFlipstoneSettings read = Defaults();
    LoadSettings("Flipstone", read.Table(), Limits);
    EXPECT_EQ(read.WindowLeft, -30);
    EXPECT_FALSE(read.Toolbar);
    EXPECT_FALSE(read.ShowHistoryTime);
    EXPECT_EQ(read.ComputerPlayer, 3);
    EXPECT_EQ(read.SearchDepth, 12);
    EXPECT_EQ(read.BoardAngle, 270);
    EXPECT_EQ(read.BoardSquareSize, 60);
    EXPECT_EQ(read.MaxMemory, 3000u * 1048576u);
}

// The board's properties apply their own rules (low byte, 0..64, 0..359); the stored numbers
// reach them unchanged. Only memory and square size are kept within what the program can use.
TEST_F(ProgramSettingsTest, StoredValuesAreHandedOnUnchangedExceptMemoryAndSquareSize) {
    // Each row stores one line and checks one field through a member pointer. Square size has only
    // an upper limit here: 5000 comes down to the 120 from Limits, while 0 and -5 pass. 4294967295
    // has all 32 bits set and so reads as -1 in a signed field.
    const struct {
        const char* line;
        int32_t TFlipstoneSettings::*field;
        int32_t expected;
    } integers[] = {
        {"Search%20Depth=300", &TFlipstoneSettings::SearchDepth, 300},
        {"Board%20Angle=450", &TFlipstoneSettings::BoardAngle, 450},
        {"Computer%20Player=7", &TFlipstoneSettings::ComputerPlayer, 7},
        {"Board%20Square%20Size=0", &TFlipstoneSettings::BoardSquareSize, 0},
        {"Board%20Square%20Size=-5", &TFlipstoneSettings::BoardSquareSize, -5},
        {"Board%20Square%20Size=60", &TFlipstoneSettings::BoardSquareSize, 60},
        {"Board%20Square%20Size=5000", &TFlipstoneSettings::BoardSquareSize, 120},
        {"Window%20Left=4294967295", &TFlipstoneSettings::WindowLeft, -1},
    };
    for (const auto& c : integers) {
        Store(c.line);
        TFlipstoneSettings settings = Defaults();
        LoadSettings("Flipstone", settings.Table(), Limits);
        EXPECT_EQ(settings.*c.field, c.expected) << c.line;
    }
    // Memory is kept between 1 MiB and the whole MiBs of physical memory. GB4 holds 4095 whole
    // MiB, and 512 MiB plus 7 bytes gives a limit of 512 MiB. A value inside the range is not
    // rounded: 429496730 is no multiple of 1 MiB and stays.
    const struct {
        const char* line;
        uint32_t physical;
        uint32_t expected;
    } memory[] = {
        {"Max%20Memory=0", GB4, 1048576u},
        {"Max%20Memory=4294967295", GB4, 4095u * 1048576u},
        {"Max%20Memory=4294967295", 512u * 1048576u + 7, 512u * 1048576u},
        {"Max%20Memory=429496730", GB4, 429496730u},
    };
    for (const auto& c : memory) {
        Store(c.line);
        TFlipstoneSettings settings = Defaults();
        // Only the physical memory varies by row; the square size callback is the shared one.
        LoadSettings("Flipstone", settings.Table(), {c.physical, Limits.MaxSquareSizeAt});
        EXPECT_EQ(settings.MaxMemory, c.expected) << c.line;
    }
}

TEST_F(ProgramSettingsTest, BooleanTwoReadsTrueAndIsWrittenBackAsOne) {
    Store("Toolbar=2\nShow%20History=0\n");
    TFlipstoneSettings settings = Defaults();
    LoadSettings("Flipstone", settings.Table(), Limits);
    EXPECT_TRUE(settings.Toolbar);
    EXPECT_FALSE(settings.ShowHistory);
    ASSERT_TRUE(SaveSettings("Flipstone", settings.Table()));
    // Reads the file directly, because a bool loaded through the table could not tell a stored 2
    // from a 1.
    QSettings raw(File(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Toolbar").toString(), "1");
    EXPECT_EQ(raw.value("Show History").toString(), "0");
}

// Values are applied one at a time in table order, and the exception undoes nothing. Window Left
// and Toolbar come before the bad Computer Player and are taken over; the rest are never reached.
TEST_F(ProgramSettingsTest, WrongTypeRaisesAndTheValuesAfterItKeepTheirDefaults) {
    // The two long numbers lie one above the largest unsigned and one below the smallest signed
    // 32-bit value. The inner quotes keep "1, 2" a single string, which QSettings would otherwise
    // split into a list at the comma.
    for (const char* wrong : {"abc", "1.5", "4294967296", "-2147483649", "\"1, 2\"", ""}) {
        Store(QString("Window%20Left=5\nToolbar=0\nComputer%20Player=%1\nSearch%20Depth=12\n"
                      "Board%20Square%20Size=5000\nMax%20Memory=0\n")
                  .arg(wrong));
        TFlipstoneSettings settings = Defaults();
        try {
            LoadSettings("Flipstone", settings.Table(), Limits);
            // Not fatal, so the remaining wrong values are still tried.
            ADD_FAILURE() << "no error for " << wrong;
        } catch (const ERegistryException& e) {
            EXPECT_STREQ(e.what(), "Invalid data type for 'Computer Player'");
        }
        EXPECT_EQ(settings.WindowLeft, 5) << wrong;
        EXPECT_FALSE(settings.Toolbar);
        EXPECT_EQ(settings.ComputerPlayer, 1);
        EXPECT_EQ(settings.SearchDepth, 8);
        // 50 shows that the stored 5000 was not even limited, which would have given 120. Likewise
        // the stored 0 for memory would have become 1 MiB.
        EXPECT_EQ(settings.BoardSquareSize, 50);
        EXPECT_EQ(settings.MaxMemory, DefaultMaxMemory(GB4));
    }
}

TEST_F(ProgramSettingsTest, AnUnwritableKeySavesNothingSilently) {
    // A file where the QUELLWICK folder should be: nothing can be created below it.
    QDir().mkpath(folder);
    QFile blocker(folder + "/QUELLWICK");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Failure is reported by the return value, not by an exception. The temporary settings live
    // until the end of the full expression, so the table stays usable during the call.
    EXPECT_FALSE(SaveSettings("Flipstone", TFlipstoneSettings(Defaults()).Table()));
    TFlipstoneSettings settings = Defaults();
    EXPECT_TRUE(LoadSettings("Flipstone", settings.Table(), Limits).isEmpty());
}

TEST_F(ProgramSettingsTest, LimitsOfTheMachine) {
    // 8 squares and the window's chrome must fit the screen, but the menu's Small size stays.
    EXPECT_EQ(SquareSizeLimit({0, 0, 1280, 1024}, {0, 0}, {100, 200}, 40), 103);
    // The height leaves only (240 - 200) / 8 = 5, so the minimum of 40 wins even though the board
    // will not fit.
    EXPECT_EQ(SquareSizeLimit({0, 0, 320, 240}, {0, 0}, {100, 200}, 40), 40);
    // From where the window stands, inside what panels leave of the screen.
    EXPECT_EQ(SquareSizeLimit({0, 30, 1280, 994}, {119, 424}, {100, 200}, 40), 50);
    // On a second screen the left edge counts too: the width allows (3200 - 1300 - 100) / 8 = 225,
    // the height (1080 - 63 - 200) / 8 = 102.
    EXPECT_EQ(SquareSizeLimit({1280, 0, 1920, 1080}, {1300, 63}, {100, 200}, 40), 102);
    // A place on a screen no longer there: measured from the corner of the one found instead.
    EXPECT_EQ(SquareSizeLimit({0, 0, 1280, 1024}, {3000, 63}, {100, 200}, 40), 103);
    EXPECT_EQ(DefaultMaxMemory(1000), 100u);
    EXPECT_EQ(DefaultMaxMemory(1005), 100u); // halves go to the even neighbour
    // 101.5 has its even neighbour above, so this half goes up where 100.5 went down.
    EXPECT_EQ(DefaultMaxMemory(1015), 102u);
    EXPECT_EQ(DefaultMaxMemory(1016), 102u);
    EXPECT_EQ(DefaultMaxMemory(GB4), 429496730u);
}

// The title passed to the load and save calls picks the file. The application title is still
// Flipstone here, yet only Hopstone.conf appears.
TEST_F(ProgramSettingsTest, HopstoneKeepsEighteenValuesUnderItsOwnTitle) {
    THopstoneSettings settings;
    settings.MaxMemory = DefaultMaxMemory(GB4);
    EXPECT_TRUE(LoadSettings("Hopstone", settings.Table(), Limits).isEmpty());
    EXPECT_FALSE(settings.ShowCoordinates || settings.ListPossibleMoves || settings.InvertSquares);
    EXPECT_TRUE(settings.AnimateMoves && settings.AutoCompleteSelection &&
                settings.AutoPlaySelection);
    EXPECT_EQ(settings.BoardSquareSize, 60);
    settings.InvertSquares = true;
    // Below the limit of 120, so it must come back unchanged.
    settings.BoardSquareSize = 75;
    ASSERT_TRUE(SaveSettings("Hopstone", settings.Table()));
    EXPECT_TRUE(QFile::exists(folder + "/QUELLWICK/Hopstone.conf"));
    EXPECT_FALSE(QFile::exists(File()));

    THopstoneSettings read;
    EXPECT_EQ(LoadSettings("Hopstone", read.Table(), Limits),
              (QStringList{"Window Left", "Window Top", "Toolbar", "Show History",
                           "Show History Time", "Computer Player", "Search Depth",
                           "Show Coordinates", "Mark Selectable Positions", "List Possible Moves",
                           "Board Angle", "Invert Squares", "Board Square Size", "Animate Moves",
                           "Auto Complete Selection", "Auto Play Selection", "Enable Sounds",
                           "Max Memory"}));
    EXPECT_TRUE(read.InvertSquares);
    EXPECT_EQ(read.BoardSquareSize, 75);
    EXPECT_EQ(read.MaxMemory, DefaultMaxMemory(GB4));
}
