#include "platform/core/ZeroedBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace {
constexpr size_t HugePage = size_t{2} << 20;
}

TZeroedBlock::TZeroedBlock(size_t bytes) : size_(bytes) {
    if (bytes == 0)
        return;
    // Blocks of a huge page or more start on a huge-page boundary: one page more is mapped,
    // and the block begins at its first boundary.
    const bool huge = bytes >= HugePage;
    mappedBytes_ = huge ? bytes + HugePage : bytes;
    void* mapping =
        mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        mappedBytes_ = size_ = 0;
        throw std::bad_alloc();
    }
    mapping_ = mapping;
    auto address = reinterpret_cast<uintptr_t>(mapping);
    if (huge) {
        address = (address + HugePage - 1) & ~(HugePage - 1);
        // Advice only: without transparent huge pages the block still works on small pages.
        madvise(reinterpret_cast<void*>(address), bytes, MADV_HUGEPAGE);
    }
    data_ = reinterpret_cast<void*>(address);
}

TZeroedBlock::~TZeroedBlock() {
    Release();
}

TZeroedBlock::TZeroedBlock(TZeroedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), mapping_(std::exchange(other.mapping_, nullptr)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)), size_(std::exchange(other.size_, 0)) {}

TZeroedBlock& TZeroedBlock::operator=(TZeroedBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void TZeroedBlock::Release() {
    if (mapping_)
        munmap(mapping_, mappedBytes_);
    data_ = mapping_ = nullptr;
    mappedBytes_ = size_ = 0;
}
