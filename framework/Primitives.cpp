/*
 * Holds the shared helpers for hash keys and for length-prefixed strings in one or two bytes per
 * character. WriteString and ReadString must be given the same width, as the stream does not
 * record it.
 */
#include "framework/Primitives.h"

#include "platform/core/RtlRandom.h"
#include "platform/core/Stream.h"

EInvalidGameFile::EInvalidGameFile(const std::string& title)
    : Exception("Invalid " + title + " File") {}

void InitHashKeys(uint64_t* keys, int count) {
    // The fixed seed makes the keys the same in each run; the draws must keep their order for
    // that.
    SetRandSeed(HashKeySeed);
    for (int i = 0; i < count; ++i) {
        uint64_t a = Random(32768), b = Random(32768), c = Random(32768), d = Random(32768),
                 e = Random(32768);
        // Bits 0-14 a, 15-29 b, 30-44 c, 45-59 d, 60-63 the low four bits of e.
        keys[i] = a ^ (b << 15) ^ (c << 30) ^ (d << 45) ^ (e << 60);
    }
    // Takes the generator off the fixed sequence again.
    Randomize();
}

void WriteString(const std::u16string& text, TStream& stream, TCharWidth width) {
    stream.WriteI32(static_cast<int32_t>(text.size()));
    for (char16_t ch : text) {
        if (width == TCharWidth::cw8Bit)
            stream.WriteU8(static_cast<uint8_t>(ch));
        else {
            // Low byte first, whatever the machine's byte order.
            stream.WriteU8(static_cast<uint8_t>(ch & 0xFF));
            stream.WriteU8(static_cast<uint8_t>(ch >> 8));
        }
    }
}

std::u16string ReadString(TStream& stream, TCharWidth width) {
    if (stream.Remaining() < 4) {
        stream.Seek(0, TSeekOrigin::soEnd);
        return {};
    }
    int32_t length = stream.ReadI32();
    int64_t bytesPerChar = width == TCharWidth::cw8Bit ? 1 : 2;
    // The product is formed in 64 bits, so a large length cannot wrap past the check. The length
    // itself is already consumed when this returns empty.
    if (length < 0 || static_cast<int64_t>(length) * bytesPerChar > stream.Remaining())
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(length * bytesPerChar));
    stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    std::u16string text(static_cast<size_t>(length), u'\0');
    for (int32_t i = 0; i < length; ++i)
        text[static_cast<size_t>(i)] =
            width == TCharWidth::cw8Bit
                ? static_cast<char16_t>(bytes[static_cast<size_t>(i)])
                : static_cast<char16_t>(bytes[static_cast<size_t>(2 * i)] |
                                        (bytes[static_cast<size_t>(2 * i + 1)] << 8));
    return text;
}
