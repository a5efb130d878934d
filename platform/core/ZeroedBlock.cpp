#include "platform/core/ZeroedBlock.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <new>
#include <thread>
#include <utility>

namespace {
constexpr size_t HugePage = size_t{2} << 20;
// The nice value of the background fill: it only ever saves someone a wait.
constexpr int FillNice = 19;
} // namespace

struct TZeroedBlock::TMapping {
    void* Address = nullptr;
    size_t Bytes = 0;
    // Set when the block lets the mapping go: a fill still running stops at its next page.
    std::atomic<bool> Released{false};

    TMapping(void* address, size_t bytes) : Address(address), Bytes(bytes) {}
    TMapping(const TMapping&) = delete;
    TMapping& operator=(const TMapping&) = delete;
    ~TMapping() { munmap(Address, Bytes); }
};

TZeroedBlock::TZeroedBlock(size_t bytes) {
    if (bytes == 0)
        return;
    // Blocks of a huge page or more start on a huge-page boundary: one page more is mapped,
    // and the block begins at its first boundary.
    const bool huge = bytes >= HugePage;
    const size_t mappedBytes = huge ? bytes + HugePage : bytes;
    void* address =
        mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        throw std::bad_alloc();
    try {
        mapping_ = std::make_shared<TMapping>(address, mappedBytes);
    } catch (...) {
        munmap(address, mappedBytes);
        throw;
    }
    auto start = reinterpret_cast<uintptr_t>(address);
    if (huge) {
        start = (start + HugePage - 1) & ~(HugePage - 1);
        // Advice only: without transparent huge pages the block still works on small pages.
        madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    }
    data_ = reinterpret_cast<void*>(start);
    size_ = bytes;
}

TZeroedBlock::~TZeroedBlock() {
    Release();
}

TZeroedBlock::TZeroedBlock(TZeroedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapping_(std::move(other.mapping_)) {}

TZeroedBlock& TZeroedBlock::operator=(TZeroedBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapping_ = std::move(other.mapping_);
    }
    return *this;
}

void TZeroedBlock::FillInBackground() noexcept {
    if (size_ < HugePage)
        return; // small pages come quickly enough on first use
    auto* const data = static_cast<char*>(data_);
    const size_t size = size_;
    try {
        std::thread([mapping = mapping_, data, size] {
            (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), FillNice);
            // The system brings each page in as a write would, without writing: the block
            // keeps its zeros, and whatever its user writes meanwhile stays.
            for (size_t offset = 0; offset < size; offset += HugePage) {
                if (mapping->Released.load(std::memory_order_relaxed))
                    return;
                if (madvise(data + offset, std::min(HugePage, size - offset),
                            MADV_POPULATE_WRITE) != 0)
                    return; // an older system, or no memory to spare: first use brings it in
            }
        }).detach();
    } catch (const std::exception&) {
        // No thread to be had, or no memory for one: the pages come on first use as before.
    }
}

void TZeroedBlock::Release() {
    if (mapping_)
        mapping_->Released.store(true, std::memory_order_relaxed);
    mapping_.reset();
    data_ = nullptr;
    size_ = 0;
}
