/*
 * Checks the header that ties a saved game to its program: the exact bytes written, which title
 * and character width may open them, and how bad lengths are refused. The histories hold sample
 * boards, so the two games contribute only their character widths. Saved builds a whole file in
 * memory, which the tests inspect byte by byte or load again.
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

// One byte per character here and two for Flipstone, as the bytes checked in the first test show.
constexpr TCharWidth Hopstone = CheckersBoardBehaviour.GameFileCharWidth;
constexpr TCharWidth Flipstone = OthelloBoardBehaviour.GameFileCharWidth;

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
    // The length comes first as a little-endian 32-bit number: 0x0B is the 11 characters of
    // "Hopstone[3]".
    const std::vector<uint8_t> hopHeader{0x0B, 0,   0,   0,   'H', 'o', 'p', 's',
                                         't',  'o', 'n', 'e', '[', '3', ']'};
    ASSERT_GE(hop.size(), hopHeader.size());
    EXPECT_TRUE(std::equal(hopHeader.begin(), hopHeader.end(), hop.begin()));
    // An empty game: header, initial image, count, current, finished (41 bytes for Checkers).
    EXPECT_EQ(hop.size(), 4u + 11 + TSampleBoard::ImageSize + 4 + 4 + 1);

    auto flip = Saved("Flipstone", Flipstone);
    // Guards the indexing below, which reaches byte 27. The length counts characters, not bytes:
    // "Flipstone[3]" has 12 and takes 24 bytes, so the last character starts at 4 + 2 * 11 = 26.
    ASSERT_GE(flip.size(), 28u);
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
        // The move tells the outcomes apart: loading the empty game brings the count to 0, while a
        // refused file must leave it at 1.
        history.AddMove(std::make_unique<TGameHistoryRec>());
        if (c.accepted) {
            EXPECT_NO_THROW(LoadGameFile(stream, c.openTitle, c.openedBy, history)) << c.openTitle;
            EXPECT_EQ(history.Count(), 0);
        } else {
            try {
                LoadGameFile(stream, c.openTitle, c.openedBy, history);
                // Reached only when nothing was thrown; without it a wrongly accepted file would
                // pass unnoticed.
                ADD_FAILURE() << c.openTitle << " accepted";
            } catch (const EInvalidGameFile& error) {
                // The message carries the title of the program that opens the file, not of the one
                // that saved it.
                EXPECT_EQ(std::string(error.what()),
                          std::string("Invalid ") + c.openTitle + " File");
            }
            EXPECT_EQ(history.Count(), 1) << c.openTitle;
        }
    }
}

TEST(GameFileTest, BrokenHeaderLengthsAreNotAGameFile) {
    // The right length is 11. The values 10 and 12 miss it by one, and 12 also asks for more than
    // the stream holds.
    for (int32_t length : {-1, 0x7FFFFFFF, 10, 12}) {
        TMemoryStream stream;
        stream.WriteI32(length);
        for (char ch : std::string("Hopstone[3]"))
            stream.WriteU8(static_cast<uint8_t>(ch));
        stream.SetPosition(0);
        EXPECT_THROW(ReadGameFileHeader(stream, "Hopstone", Hopstone), EInvalidGameFile) << length;
    }
}
