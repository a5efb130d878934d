#pragma once
// A stream that reads another one forward a block at a time, for readers that take a file
// apart in fields of a few bytes: each field then costs a copy from the block, not a call
// into the file, and the size is asked for once, not once per field.
#include <cstdint>
#include <vector>

#include "platform/core/Stream.h"

class TReadAheadStream final : public TStream {
public:
    // Reads source from its position on; source must not change while this reads it.
    explicit TReadAheadStream(TStream& source);
    // Leaves source at the position this stream stands at.
    ~TReadAheadStream() override;
    TReadAheadStream(const TReadAheadStream&) = delete;
    TReadAheadStream& operator=(const TReadAheadStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    // Raises EWriteError: this stream only reads.
    void Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() const override { return size_; }
    int64_t Position() const override { return position_; }

private:
    TStream& source_;
    int64_t size_;
    int64_t position_;
    // The bytes of source from blockStart_ on; next_ is the one at position_.
    std::vector<uint8_t> block_;
    int64_t blockStart_;
    size_t next_ = 0;
};
