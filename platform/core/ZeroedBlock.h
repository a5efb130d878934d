#pragma once
// A block of zero bytes straight from the system: nothing touches its pages until they are
// used, so a large block costs no time to have. Large blocks are asked for on huge pages,
// which a table read at random needs far fewer address translations for.
#include <cstddef>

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

private:
    void Release();

    void* data_ = nullptr;
    void* mapping_ = nullptr;
    size_t mappedBytes_ = 0;
    size_t size_ = 0;
};
