#pragma once
// Byte streams: an abstract stream with a position, a memory stream and a file stream,
// and little-endian helpers for the fixed-width fields of the game files.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to count bytes; returns how many were read (fewer only at the end).
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Writes count bytes or raises EWriteError.
    virtual void Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual int64_t Size() const = 0;
    virtual int64_t Position() const = 0;
    void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    int64_t Remaining() const { return Size() - Position(); }

    // Reads exactly count bytes or raises EReadError ("Stream read error").
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count) { Write(buffer, count); }

    uint8_t ReadU8();
    int32_t ReadI32();
    uint32_t ReadU32();
    int64_t ReadI64();
    uint64_t ReadU64();
    void WriteU8(uint8_t value);
    void WriteI32(int32_t value);
    void WriteU32(uint32_t value);
    void WriteI64(int64_t value);
    void WriteU64(uint64_t value);
};

class TMemoryStream : public TStream {
public:
    int64_t Read(void* buffer, int64_t count) override;
    void Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() const override { return static_cast<int64_t>(data_.size()); }
    int64_t Position() const override { return position_; }

    void Clear();
    void SetSize(int64_t size);
    const uint8_t* Memory() const { return data_.data(); }
    const std::vector<uint8_t>& Bytes() const { return data_; }
    void Assign(std::vector<uint8_t> bytes);

private:
    std::vector<uint8_t> data_;
    int64_t position_ = 0;
};

enum class TFileMode { fmCreate, fmOpenRead, fmOpenReadWrite };

class TFileStream : public TStream {
public:
    // Raises EFOpenError naming the file when it cannot be opened or created. For reading,
    // only a regular file is opened; anything else raises ENotRegularFile without waiting.
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    void Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() const override;
    int64_t Position() const override;

    // Flushes to the disk and raises EWriteError when that fails; the destructor closes
    // silently, so a writer that must know calls this first.
    void Flush();
    const std::string& FileName() const { return fileName_; }

private:
    std::FILE* file_ = nullptr;
    std::string fileName_;
};

// Saves a file whole or not at all: write fills the new contents, which go to a fresh
// temporary file beside the file replaced, and that is renamed over it. A symbolic link is
// written through to its target and stays a link; an existing file keeps its permissions;
// no other file is touched. Raises EFOpenError (naming fileName) when the file cannot be
// created or is one its user may not write, EWriteError when it cannot be written; the
// earlier file is then unchanged.
void WriteFileReplacing(const std::string& fileName, const std::function<void(TStream&)>& write);
