/*
 * Runs a read-ahead reader and a plain memory stream with equal contents through the same random
 * seeks and reads, and expects equal results at each step. The plain stream serves as the model,
 * so both must start at the same position and receive the same calls.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/ReadAheadStream.h"

namespace {

TMemoryStream Numbered(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    TMemoryStream stream;
    stream.Assign(std::move(bytes));
    return stream;
}

} // namespace

// Reads and seeks, across block ends and past the end, answer as the stream read directly
// does; the stream read is left where the reader stopped.
TEST(ReadAheadStreamTest, ReadsAndSeeksAsTheStreamItselfWould) {
    TMemoryStream source = Numbered(200 * 1024 + 17);
    TMemoryStream direct = Numbered(200 * 1024 + 17);
    source.SetPosition(5);
    direct.SetPosition(5);
    // The fixed seed repeats the same steps in each run, so a failing step number can be
    // reproduced.
    std::mt19937 random(2473);
    {
        TReadAheadStream stream(source);
        EXPECT_EQ(stream.Size(), direct.Size());
        for (int step = 0; step < 2000; ++step) {
            if (random() % 8 == 0) {
                // Targets reach up to 99 bytes past the end.
                const int64_t to = static_cast<int64_t>(random() % (direct.Size() + 100));
                const TSeekOrigin origin =
                    random() % 2 ? TSeekOrigin::soBeginning : TSeekOrigin::soCurrent;
                const int64_t offset =
                    origin == TSeekOrigin::soBeginning ? to : to - direct.Position();
                ASSERT_EQ(stream.Seek(offset, origin), direct.Seek(offset, origin));
            }
            // Every fiftieth step may read up to 69999 bytes, the others at most 39.
            const int64_t count = static_cast<int64_t>(random() % (step % 50 == 0 ? 70000 : 40));
            std::vector<uint8_t> got(static_cast<size_t>(count)), want(got.size());
            ASSERT_EQ(stream.Read(got.data(), count), direct.Read(want.data(), count));
            ASSERT_EQ(got, want) << step;
            ASSERT_EQ(stream.Position(), direct.Position());
        }
        EXPECT_THROW(stream.WriteU8(1), EWriteError);
    }
    // Compared only after the reader's scope has ended.
    EXPECT_EQ(source.Position(), direct.Position());
}
