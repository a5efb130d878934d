#pragma once
// A block of zero bytes straight from the system: nothing touches its pages until they are
// used, so a large block costs no time to have. Large blocks are asked for on huge pages,
// which a table read at random needs far fewer address translations for.
#include <cstddef>
#include <memory>

class TZeroedBlock {
public:
    TZeroedBlock() = default;
    // Raises std::bad_alloc when the system has no such block.
    explicit TZeroedBlock(size_t bytes);
    ~TZeroedBlock();
    TZeroedBlock(TZeroedBlock&& other) noexcept;
    TZeroedBlock& operator=(TZeroedBlock&& other) noexcept;

    void* Data() const { return data_; }
    size_t Size() const { return size_; }

    // Starts bringing a block of a huge page or more into memory on a thread of the lowest
    // priority: the system's first provision of a huge page can take milliseconds, which its
    // first user would otherwise wait for. The block reads as zeros all along and may be used,
    // moved or released meanwhile; nobody waits for the thread, which stops at its next page
    // once the block is released and gives the memory back when it ends. Never raises: it only
    // saves a wait, and without a thread the pages come in on first use.
    void FillInBackground() noexcept;

private:
    struct TMapping;

    void Release();

    void* data_ = nullptr;
    size_t size_ = 0;
    // Shared with a background fill that may outlive the block.
    std::shared_ptr<TMapping> mapping_;
};
