// A background fill that finds no memory for its thread raises nothing: it only saves a
// wait, and the block works as before. Its own program: it replaces the allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/core/ZeroedBlock.h"

namespace {
// While set, every allocation of this thread fails.
thread_local bool noMemory = false;

void* Allocate(size_t bytes) {
    return noMemory ? nullptr : std::malloc(bytes == 0 ? 1 : bytes);
}

// The allocation failures of one scope.
struct TNoMemory {
    TNoMemory() { noMemory = true; }
    ~TNoMemory() { noMemory = false; }
    TNoMemory(const TNoMemory&) = delete;
    TNoMemory& operator=(const TNoMemory&) = delete;
};

// Whether the fill raised; the allocator works again before anything handles it.
bool FillRaises(TZeroedBlock& block) {
    try {
        const TNoMemory none;
        block.FillInBackground();
    } catch (...) {
        return true;
    }
    return false;
}
} // namespace

void* operator new(size_t bytes) {
    if (void* data = Allocate(bytes))
        return data;
    throw std::bad_alloc();
}
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    return Allocate(bytes);
}
void operator delete(void* data) noexcept {
    std::free(data);
}
void operator delete(void* data, size_t) noexcept {
    std::free(data);
}
void operator delete(void* data, const std::nothrow_t&) noexcept {
    std::free(data);
}

TEST(ZeroedBlockNoMemoryTest, AFillWithoutMemoryForItsThreadRaisesNothing) {
    // Large enough to be filled in the background.
    constexpr size_t Bytes = size_t{8} << 20;
    TZeroedBlock block(Bytes);
    auto* bytes = static_cast<unsigned char*>(block.Data());
    bytes[Bytes - 1] = 0x5A;
    EXPECT_FALSE(FillRaises(block));
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[Bytes - 1], 0x5A);
}
