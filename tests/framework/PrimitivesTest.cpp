/*
 * Checks the helpers that the games share: player and result mapping, the random generator, the
 * hash keys, and strings stored with a length in front. Most checks compare one call with a fixed
 * value. The key test also starts this same binary twice as a child process, to compare what
 * separate processes print. The string tests write to a memory stream, rewind it and read it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/Primitives.h"
#include "platform/core/RtlRandom.h"
#include "platform/core/Stream.h"

namespace {
std::array<uint64_t, 128> Keys() {
    std::array<uint64_t, 128> keys{};
    InitHashKeys(keys.data(), 128);
    return keys;
}
} // namespace

TEST(PrimitivesTest, PlayersAndStates) {
    EXPECT_EQ(Opponent(1), 2);
    EXPECT_EQ(Opponent(2), 1);
    EXPECT_EQ(WinnerOf(gsFirstWon), 1);
    EXPECT_EQ(WinnerOf(gsSecondWon), 2);
    EXPECT_EQ(WinnerOf(gsDraw), 0);
    EXPECT_EQ(LoserOf(gsFirstWon), 2);
    EXPECT_EQ(LoserOf(gsSecondWon), 1);
    EXPECT_EQ(LoserOf(gsPlaying), 0);
    EXPECT_EQ(ScoreWin, 999936);
    EXPECT_EQ(std::string(EInvalidGameFile("Hopstone").what()), "Invalid Hopstone File");
}

TEST(PrimitivesTest, GeneratorFollowsTheLinearCongruence) {
    SetRandSeed(1);
    // The seed 1 steps to 134775814, and the draw is the high half of that state times the range:
    // 13477581400 / 2^32 gives 3.
    EXPECT_EQ(Random(100), static_cast<uint32_t>((uint64_t{134775814u} * 100) >> 32));
    EXPECT_EQ(GetRandSeed(), 134775814u);
}

TEST(PrimitivesTest, HashKeysAreFixed) {
    auto keys = Keys();
    EXPECT_EQ(keys[0], 0x52776F11B34E4D21ull);
    EXPECT_EQ(keys[1], 0x7849B2C9542EE59Aull);
    EXPECT_EQ(keys[2], 0x11B1BF8A74EDB740ull);
    EXPECT_EQ(keys[127], 0xA317D5C1DF5C8E72ull);
    uint64_t untouched = 77;
    // A count of zero must not write even the first key.
    InitHashKeys(&untouched, 0);
    EXPECT_EQ(untouched, 77u);
}

// The keys must not depend on the process: a second run of this binary prints the same ones,
// while its first random draw after the keys differs from ours.
TEST(PrimitivesTest, KeysSameAndDrawsDifferAcrossProcesses) {
    // The child branch: the variable is set only in the command built below, so a child prints its
    // line and returns without starting children of its own.
    if (const char* child = std::getenv("PRIMITIVES_CHILD")) {
        (void)child;
        auto keys = Keys();
        // A range of 2^31 makes it very unlikely that two processes draw the same number by
        // chance.
        std::printf("KEYS %016llx %016llx DRAW %u\n", static_cast<unsigned long long>(keys[5]),
                    static_cast<unsigned long long>(keys[100]), Random(1u << 31));
        return;
    }
    auto runChild = [] {
        // The path names this process by its id, because /proc/self would mean whichever program
        // the shell is running. The filter limits the child to this one test.
        std::string command =
            "PRIMITIVES_CHILD=1 /proc/" + std::to_string(getpid()) +
            "/exe --gtest_filter=PrimitivesTest.KeysSameAndDrawsDifferAcrossProcesses";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        if (pipe)
            pclose(pipe);
        // The test runner prints lines of its own, so only the part from KEYS to the line end is
        // kept; a child that did not start gives an empty string.
        auto at = out.find("KEYS ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    std::string first = runChild(), second = runChild();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.substr(0, first.find(" DRAW")), second.substr(0, second.find(" DRAW")));
    // The key parts were just found equal, so a difference between the whole lines must come from
    // the draw.
    EXPECT_NE(first, second);
}

// The prefix is a little-endian 32-bit count of characters, not bytes: the 12 characters of the
// wide string store 0x0C and then take 24 bytes.
TEST(PrimitivesTest, HeaderBytesInBothWidths) {
    TMemoryStream narrow;
    WriteString(u"Hopstone[3]", narrow, TCharWidth::cw8Bit);
    ASSERT_EQ(narrow.Size(), 4 + 11);
    EXPECT_EQ(std::vector<uint8_t>(narrow.Bytes().begin(), narrow.Bytes().begin() + 5),
              (std::vector<uint8_t>{0x0B, 0, 0, 0, 'H'}));
    TMemoryStream wide;
    WriteString(u"Flipstone[3]", wide, TCharWidth::cwUtf16);
    ASSERT_EQ(wide.Size(), 4 + 24);
    EXPECT_EQ(std::vector<uint8_t>(wide.Bytes().begin(), wide.Bytes().begin() + 7),
              (std::vector<uint8_t>{0x0C, 0, 0, 0, 'F', 0, 'l'}));
    narrow.SetPosition(0);
    wide.SetPosition(0);
    EXPECT_EQ(ReadString(narrow, TCharWidth::cw8Bit), u"Hopstone[3]");
    EXPECT_EQ(ReadString(wide, TCharWidth::cwUtf16), u"Flipstone[3]");
}

// Each length claims far more than the four bytes that follow it. 1073741824 is chosen for the
// wide case: doubled to bytes it is 2^31, which no longer fits a signed 32-bit number. Such input
// must give an empty string rather than a huge allocation or a read past the end.
TEST(PrimitivesTest, ImpossibleLengthsGiveNoString) {
    struct Case {
        int32_t length;
        TCharWidth width;
    };
    for (Case c : {Case{-1, TCharWidth::cw8Bit}, Case{-1, TCharWidth::cwUtf16},
                   Case{2000000000, TCharWidth::cw8Bit}, Case{2000000000, TCharWidth::cwUtf16},
                   Case{1073741824, TCharWidth::cwUtf16}}) {
        TMemoryStream stream;
        stream.WriteI32(c.length);
        stream.WriteI32(0x00410041);
        stream.SetPosition(0);
        EXPECT_TRUE(ReadString(stream, c.width).empty()) << c.length;
    }
    TMemoryStream tooShort;
    // One byte cannot fill the four-byte length, so the read stops before any characters.
    tooShort.WriteU8(3);
    tooShort.SetPosition(0);
    EXPECT_TRUE(ReadString(tooShort, TCharWidth::cw8Bit).empty());
}
