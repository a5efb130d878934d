/*
 * Serves small reads by copying from a 64 KiB block fetched from the source, so the source usually
 * stands ahead of the position reported here. Read refills the block once it is used up, Seek
 * moves within it where it can, and the destructor puts the source back.
 */
#include "platform/core/ReadAheadStream.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace {

constexpr int64_t BlockSize = 64 * 1024;

} // namespace

// blockStart_ copies position_, so position_ must stay declared before it.
TReadAheadStream::TReadAheadStream(TStream& source)
    : source_(source), size_(source.Size()), position_(source.Position()), blockStart_(position_) {}

TReadAheadStream::~TReadAheadStream() {
    try {
        source_.SetPosition(position_);
    } catch (...) {
        // Only a reader that has given up stands anywhere but after what it read.
    }
}

// Falls short of count only when the source yields nothing more; ReadBuffer turns that into
// EReadError.
int64_t TReadAheadStream::Read(void* buffer, int64_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        if (next_ == block_.size()) {
            // Source stands at the end of the block (or where Seek put it).
            blockStart_ = position_;
            block_.resize(static_cast<size_t>(BlockSize));
            const int64_t got = source_.Read(block_.data(), BlockSize);
            block_.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
            next_ = 0;
            if (block_.empty())
                break;
        }
        // With 10 bytes left and 16 wanted, this copies 10, then 6 after a refill.
        const size_t n = std::min(block_.size() - next_, static_cast<size_t>(count - done));
        std::memcpy(out + done, block_.data() + next_, n);
        next_ += n;
        done += static_cast<int64_t>(n);
        position_ += static_cast<int64_t>(n);
    }
    return done;
}

void TReadAheadStream::Write(const void*, int64_t) {
    throw EWriteError("Stream write error");
}

int64_t TReadAheadStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == TSeekOrigin::soBeginning ? 0
                         : origin == TSeekOrigin::soCurrent ? position_
                                                            : size_;
    const int64_t target = std::max<int64_t>(0, base + offset);
    const int64_t blockEnd = blockStart_ + static_cast<int64_t>(block_.size());
    // The block's end counts as inside: the source already stands there, so the next Read simply
    // refills.
    if (target >= blockStart_ && target <= blockEnd && !block_.empty()) {
        next_ = static_cast<size_t>(target - blockStart_);
    } else {
        source_.SetPosition(target);
        block_.clear();
        next_ = 0;
    }
    position_ = target;
    return position_;
}
