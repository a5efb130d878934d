// test-kind: threaded
// The zeroed block's background fill: the pages come in while the block keeps its zeros and
// whatever is written meanwhile, and a block let go while it fills still gives its memory back.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/ZeroedBlock.h"
#include "tests/support/PopulateAdvice.h"

namespace {

constexpr size_t MB = size_t{1} << 20;

size_t ResidentPages(const void* data, size_t bytes) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(data), bytes, pages.data()) != 0)
        return 0;
    size_t resident = 0;
    for (unsigned char p : pages)
        resident += p & 1;
    return resident;
}

size_t PageCount(size_t bytes) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page;
}

// Polls, as the fill runs on a thread of the lowest priority on a machine that may be busy.
template <typename Condition> bool Eventually(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Whether some mapping of the process covers address.
bool Mapped(const void* address) {
    std::ifstream maps("/proc/self/maps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long start = 0, end = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx", &start, &end) == 2 && start <= at && at < end)
            return true;
    }
    return false;
}

} // namespace

TEST(ZeroedBlockTest, BackgroundFillBringsThePagesInAndKeepsZerosAndWrites) {
    if (!SystemPopulates())
        GTEST_SKIP() << "this system has no populate advice";
    // Not a whole number of huge pages, so that the last one is a part.
    TZeroedBlock block(64 * MB + 12345);
    const size_t size = block.Size();
    auto* bytes = static_cast<unsigned char*>(block.Data());
    ASSERT_EQ(ResidentPages(bytes, size), 0u);
    block.FillInBackground();
    // Written while the fill runs: at the start, on both sides of a huge-page boundary, at
    // the end; the block also moves to another owner meanwhile.
    const std::vector<size_t> written = {0, 2 * MB - 1, 2 * MB, 33 * MB + 7, size - 1};
    for (size_t offset : written)
        bytes[offset] = 0x5A;
    TZeroedBlock owner(std::move(block));
    ASSERT_EQ(owner.Data(), bytes);

    ASSERT_TRUE(Eventually([&] { return ResidentPages(bytes, size) == PageCount(size); }));
    size_t wrong = 0;
    for (size_t i = 0, next = 0; i < size; ++i) {
        const bool isWritten = next < written.size() && written[next] == i;
        next += isWritten;
        wrong += bytes[i] != (isWritten ? 0x5A : 0);
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(ZeroedBlockTest, ABlockLetGoWhileItFillsGivesItsMemoryBack) {
    // Let go by its destructor, by an assignment over it, and moved over another block that
    // fills too.
    for (int way = 0; way < 3; ++way) {
        std::vector<const void*> blocks;
        {
            TZeroedBlock block(96 * MB);
            blocks.push_back(block.Data());
            block.FillInBackground();
            if (way == 1)
                block = TZeroedBlock(4 * MB);
            if (way == 2) {
                TZeroedBlock target(32 * MB);
                blocks.push_back(target.Data());
                target.FillInBackground();
                target = std::move(block);
                EXPECT_EQ(target.Data(), blocks[0]);
                EXPECT_TRUE(Eventually([&] { return !Mapped(blocks[1]); }));
                EXPECT_TRUE(Mapped(blocks[0]));
            }
        }
        for (const void* address : blocks)
            EXPECT_TRUE(Eventually([&] { return !Mapped(address); })) << way;
    }
}
