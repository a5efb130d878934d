/*
 * Saves games of the sample board to memory, loads them back and checks which bytes are accepted
 * and how the others are refused. A file is a 32-bit character count, the title with "[3]" in the
 * program's character width, and then the history. The tests go through it in that order: the
 * exact header bytes, headers of another program or width, wrong counts, and at last a valid
 * header with a short or damaged history behind it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/GameFile.h"
#include "framework/GameHistory.h"
#include "games/checkers/control/CheckersBehaviour.h"
#include "games/othello/control/OthelloBehaviour.h"
#include "platform/core/Stream.h"
#include "tests/framework/support/SampleBoard.h"

namespace {

constexpr TCharWidth Hopstone = CheckersBoardBehaviour.GameFileCharWidth;
constexpr TCharWidth Flipstone = OthelloBoardBehaviour.GameFileCharWidth;

// Gives the bytes of a game without moves, the shortest file that can be saved, so a test can work
// out its size by hand.
std::vector<uint8_t> Saved(const std::string& title, TCharWidth width) {
    TGameHistory history(GameBoardClassOf<TSampleBoard>());
    history.InitialBoard().Reset();
    TMemoryStream stream;
    SaveGameFile(stream, title, width, history);
    return stream.Bytes();
}

} // namespace

TEST(GameFileTest, HeaderNamesTheProgramInItsCharacterWidth) {
    auto hop = Saved("Hopstone", Hopstone);
    // 0x0B is 11, the length of "Hopstone[3]", with the low byte first. Each character takes one
    // byte here.
    const std::vector<uint8_t> hopHeader{0x0B, 0,   0,   0,   'H', 'o', 'p', 's',
                                         't',  'o', 'n', 'e', '[', '3', ']'};
    ASSERT_GE(hop.size(), hopHeader.size());
    EXPECT_TRUE(std::equal(hopHeader.begin(), hopHeader.end(), hop.begin()));
    // An empty game: header, initial image, count, current, finished (41 bytes for Checkers).
    EXPECT_EQ(hop.size(), 4u + 11 + TSampleBoard::ImageSize + 4 + 4 + 1);

    auto flip = Saved("Flipstone", Flipstone);
    ASSERT_GE(flip.size(), 28u);
    // The count is in characters, not bytes: "Flipstone[3]" has 12, which take 24 bytes. The last
    // one, number 11 from zero, starts at 4 + 2 * 11 = 26 and its high byte, 27, is zero.
    EXPECT_EQ(flip[0], 0x0C);
    EXPECT_EQ(flip[4], 'F');
    EXPECT_EQ(flip[5], 0);
    EXPECT_EQ(flip[26], ']');
    EXPECT_EQ(flip[27], 0);
    EXPECT_EQ(flip.size(), 4u + 24 + TSampleBoard::ImageSize + 9);
}

TEST(GameFileTest, OnlyTheSameProgramsExactHeaderIsAccepted) {
    struct Case {
        const char* savedTitle;
        TCharWidth savedBy;
        const char* openTitle;
        TCharWidth openedBy;
        bool accepted;
    } cases[] = {
        {"Hopstone", Hopstone, "Hopstone", Hopstone, true},
        {"Flipstone", Flipstone, "Flipstone", Flipstone, true},
        {"Hopstone", Hopstone, "Flipstone", Flipstone, false},
        {"Flipstone", Flipstone, "Hopstone", Hopstone, false},
        {"Hopstone", Hopstone, "HOPSTONE", Hopstone, false},
        {"Hopstone", Hopstone, "Hopstone", Flipstone, false},
    };
    for (const auto& c : cases) {
        TMemoryStream stream;
        stream.Assign(Saved(c.savedTitle, c.savedBy));
        TGameHistory history(GameBoardClassOf<TSampleBoard>());
        history.InitialBoard().Reset();
        // The record shows whether the load touched the history. An accepted file holds no moves,
        // so the count falls to 0; a refused one has to leave the count at 1.
        history.AddMove(std::make_unique<TGameHistoryRec>());
        if (c.accepted) {
            EXPECT_NO_THROW(LoadGameFile(stream, c.openTitle, c.openedBy, history)) << c.openTitle;
            EXPECT_EQ(history.Count(), 0);
        } else {
            // Caught by hand because the text matters too: it names the program that opens the
            // file, not the one that saved it.
            try {
                LoadGameFile(stream, c.openTitle, c.openedBy, history);
                ADD_FAILURE() << c.openTitle << " accepted";
            } catch (const EInvalidGameFile& error) {
                EXPECT_EQ(std::string(error.what()),
                          std::string("Invalid ") + c.openTitle + " File");
            }
            EXPECT_EQ(history.Count(), 1) << c.openTitle;
        }
    }
}

TEST(GameFileTest, BrokenHeaderLengthsAreNotAGameFile) {
    // The true count is 11. One less and one more must fail as surely as a negative count or one
    // far beyond the 15 bytes in the stream.
    for (int32_t length : {-1, 0x7FFFFFFF, 10, 12}) {
        TMemoryStream stream;
        stream.WriteI32(length);
        for (char ch : std::string("Hopstone[3]"))
            stream.WriteU8(static_cast<uint8_t>(ch));
        stream.SetPosition(0);
        EXPECT_THROW(ReadGameFileHeader(stream, "Hopstone", Hopstone), EInvalidGameFile) << length;
    }
}

// Wherever a file was cut after its header, it says that it ends early; a count that no file
// can hold is still named.
TEST(GameFileTest, AFileCutShortSaysItEndsEarlyWhereverItEnds) {
    TGameHistory saved(GameBoardClassOf<TSampleBoard>());
    saved.InitialBoard().Reset();
    // Two records let the cuts below fall inside a record, between records and in the fields after
    // the last one.
    for (int32_t value : {1, 2}) {
        TSampleBoard board;
        board.Reset();
        board.Value = value;
        auto record = std::make_unique<TGameHistoryRec>();
        record->Assign(board);
        record->SetPath({10, 19, 28});
        record->TurnEnded = true;
        saved.AddMove(std::move(record));
    }
    TMemoryStream whole;
    SaveGameFile(whole, "Hopstone", Hopstone, saved);
    const std::vector<uint8_t> bytes = whole.Bytes();
    // Turns the outcome into text, so that one comparison covers both the exception type and its
    // message. Each call loads into a new history.
    const auto load = [](std::vector<uint8_t> file) {
        TMemoryStream stream;
        stream.Assign(std::move(file));
        TGameHistory history(GameBoardClassOf<TSampleBoard>());
        try {
            LoadGameFile(stream, "Hopstone", Hopstone, history);
        } catch (const EDamagedGame& error) {
            return std::string(error.what());
        }
        return std::string("loaded");
    };
    const size_t header = 4 + 11;
    // The first cut keeps just the 15 header bytes and the last drops a single byte. Shorter cuts
    // would break the header, which is refused with a different exception.
    for (size_t cut = header; cut < bytes.size(); ++cut)
        EXPECT_EQ(load({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)}),
                  "Damaged game: file ends early")
            << cut << " of " << bytes.size() << " bytes";

    std::vector<uint8_t> negative = bytes;
    // The record count follows the initial image directly. Four bytes of 0xFF make it -1, which
    // must be reported as a bad count and not as an early end.
    for (size_t i = 0; i < 4; ++i)
        negative.at(header + TSampleBoard::ImageSize + i) = 0xFF;
    EXPECT_EQ(load(negative), "Damaged game: record count out of range");
    EXPECT_EQ(load(bytes), "loaded");
}
