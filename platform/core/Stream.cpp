#include "platform/core/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"

// A short read may already have advanced the position when the error is raised; a negative count
// is refused before Read is called.
void TStream::ReadBuffer(void* buffer, int64_t count) {
    if (count < 0 || Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

// Fixed-width fields are little-endian whatever the host; assemble them byte by byte.
template <typename T> static T ReadLittleEndian(TStream& stream) {
    uint8_t bytes[sizeof(T)];
    stream.ReadBuffer(bytes, sizeof(T));
    // Unsigned, so the shifts carry no sign. The highest byte is taken first: 2C 01 00 00 passes
    // through 0x01 and ends as 0x12C, which is 300.
    std::make_unsigned_t<T> value = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        value = static_cast<std::make_unsigned_t<T>>((value << 8) | bytes[i]);
    return static_cast<T>(value);
}

template <typename T> static void WriteLittleEndian(TStream& stream, T value) {
    uint8_t bytes[sizeof(T)];
    // 64 bits wide, so that clang sees no shift as wide as an 8-bit type.
    uint64_t bits = static_cast<std::make_unsigned_t<T>>(value);
    // Lowest byte first: a 32-bit 300 goes out as 2C 01 00 00, and -1 as four FF bytes.
    for (size_t i = 0; i < sizeof(T); ++i, bits >>= 8)
        bytes[i] = static_cast<uint8_t>(bits & 0xFF);
    stream.WriteBuffer(bytes, sizeof(T));
}

uint8_t TStream::ReadU8() {
    return ReadLittleEndian<uint8_t>(*this);
}
int32_t TStream::ReadI32() {
    return ReadLittleEndian<int32_t>(*this);
}
uint32_t TStream::ReadU32() {
    return ReadLittleEndian<uint32_t>(*this);
}
int64_t TStream::ReadI64() {
    return ReadLittleEndian<int64_t>(*this);
}
uint64_t TStream::ReadU64() {
    return ReadLittleEndian<uint64_t>(*this);
}
void TStream::WriteU8(uint8_t value) {
    WriteLittleEndian(*this, value);
}
void TStream::WriteI32(int32_t value) {
    WriteLittleEndian(*this, value);
}
void TStream::WriteU32(uint32_t value) {
    WriteLittleEndian(*this, value);
}
void TStream::WriteI64(int64_t value) {
    WriteLittleEndian(*this, value);
}
void TStream::WriteU64(uint64_t value) {
    WriteLittleEndian(*this, value);
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    // Seek may leave the position past the end; that counts as nothing available, not as a
    // negative amount.
    int64_t available = std::max<int64_t>(0, Size() - position_);
    int64_t n = std::clamp<int64_t>(count, 0, available);
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

void TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return;
    // Grows just when the write passes the end, so a write inside the data overwrites in place. A
    // gap left by seeking past the end is filled with zeros.
    if (position_ + count > Size())
        data_.resize(static_cast<size_t>(position_ + count));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t base = origin == TSeekOrigin::soBeginning ? 0
                   : origin == TSeekOrigin::soCurrent ? position_
                                                      : Size();
    // A position before the start becomes 0; one past the end is kept, and the data grows only
    // when something is written there.
    position_ = std::max<int64_t>(0, base + offset);
    return position_;
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::SetSize(int64_t size) {
    data_.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
    // A position past the new end is pulled back to it.
    position_ = std::min(position_, Size());
}

void TMemoryStream::Assign(std::vector<uint8_t> bytes) {
    data_ = std::move(bytes);
    position_ = 0;
}

namespace {

// Reads errno when called, so nothing that may change it belongs between the failed step and this
// call.
std::string SystemError(const char* what, const std::string& fileName) {
    return "Cannot " + std::string(what) + " file \"" + fileName + "\". " + std::strerror(errno);
}

[[noreturn]] void RaiseNotRegular(const std::string& fileName) {
    throw ENotRegularFile("Cannot open file \"" + fileName + "\". Not a regular file");
}

// Opens a regular file for reading. A FIFO or a device is refused before it is opened, and
// the open itself does not wait, so that nothing put there in the meantime can hold the
// caller either.
std::FILE* OpenRegularForReading(const std::string& fileName) {
    struct stat status {};
    if (stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        RaiseNotRegular(fileName);
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError(SystemError("open", fileName));
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        RaiseNotRegular(fileName);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        close(fd);
        errno = error;
        throw EFOpenError(SystemError("open", fileName));
    }
    return file;
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) : fileName_(fileName) {
    if (mode == TFileMode::fmOpenRead) {
        file_ = OpenRegularForReading(fileName);
        return;
    }
    file_ = std::fopen(fileName.c_str(), mode == TFileMode::fmCreate ? "wb" : "r+b");
    if (!file_)
        throw EFOpenError(SystemError(mode == TFileMode::fmCreate ? "create" : "open", fileName));
}

TFileStream::~TFileStream() {
    if (file_)
        std::fclose(file_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    if (count <= 0)
        return 0;
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), file_));
}

void TFileStream::Write(const void* buffer, int64_t count) {
    if (count <= 0)
        return;
    // Success means that the C library has taken the bytes, perhaps only into its buffer; Flush
    // sends them on.
    if (std::fwrite(buffer, 1, static_cast<size_t>(count), file_) != static_cast<size_t>(count))
        throw EWriteError("Stream write error: " + fileName_);
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                 : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                    : SEEK_END;
    std::fseek(file_, static_cast<long>(offset), whence);
    // Asked from the file after the move, so a refused seek returns the old position.
    return Position();
}

// Measures by going to the end and back, so the file's position moves for a moment although the
// method is const.
int64_t TFileStream::Size() const {
    long here = std::ftell(file_);
    std::fseek(file_, 0, SEEK_END);
    long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size;
}

int64_t TFileStream::Position() const {
    return std::ftell(file_);
}

// fflush has to come first: fsync knows nothing of bytes still in the C library's buffer.
void TFileStream::Flush() {
    // Down to the disk, so that a file renamed over another one afterwards is whole.
    if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)
        throw EWriteError("Stream write error: " + fileName_);
}

namespace {

// The file that a save replaces: a symbolic link leads to its target, which need not exist yet.
std::filesystem::path ReplacedFile(const std::string& fileName) {
    std::filesystem::path path(fileName);
    // The kernel's own limit of links followed in one path.
    for (int links = 0; links <= 40; ++links) {
        std::error_code error;
        // A path that does not exist is no link either, so a link to a file still to be made
        // yields that file's path.
        if (!std::filesystem::is_symlink(path, error))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        // A relative target counts from the link's folder, not the working folder: a/link pointing
        // to b/x gives a/b/x.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // Set by hand, since no system call has failed here and SystemError takes its text from errno.
    errno = ELOOP;
    throw EFOpenError(SystemError("create", fileName));
}

// Opens a new file beside target under a name that no file has, with the permissions a new
// file gets, and returns its descriptor.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string& name) {
    thread_local std::mt19937 random{std::random_device{}()};
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        // In the target's own folder, because a rename cannot cross file systems. For game.dat and
        // a draw of 42 the name is .game.dat.0000002a.tmp.
        name = (folder / ("." + target.filename().string() + suffix)).string();
        // O_EXCL makes the check for a taken name and the creation one step; the process's umask
        // trims 0666.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name earns another try; other errors return -1 at once, with errno kept for
        // the caller.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // May take fewer bytes than offered, so the loop moves on by what was taken; a call
        // interrupted by a signal is repeated.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        // The text is empty because WriteFileReplacing catches this and builds the message from
        // errno and the file name.
        if (written <= 0)
            throw EWriteError("");
        data += written;
        size -= static_cast<size_t>(written);
    }
}

} // namespace

void WriteFileReplacing(const std::string& fileName, const std::function<void(TStream&)>& write) {
    // The contents are complete before any file is touched.
    TMemoryStream contents;
    write(contents);

    const std::filesystem::path target = ReplacedFile(fileName);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    // The folder's leave to replace the file is not the file's own: one that nobody may write
    // (which the system lets its administrator write all the same) or that this user may not
    // write is refused as the system refuses writing it in place.
    if (exists && ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)) {
        if ((old.st_mode & 0222) == 0)
            errno = EACCES;
        throw EFOpenError(SystemError("create", fileName));
    }
    std::string temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0)
        throw EFOpenError(SystemError("create", fileName));
    try {
        try {
            if (exists && fchmod(fd, old.st_mode & 07777) != 0)
                throw EWriteError("");
            WriteAll(fd, contents.Memory(), contents.Bytes().size());
            // On the disk before the rename, so that the replaced file is never half new.
            if (fsync(fd) != 0)
                throw EWriteError("");
        } catch (...) {
            const int error = errno;
            close(fd);
            errno = error;
            throw;
        }
        if (close(fd) != 0 || std::rename(temporary.c_str(), target.c_str()) != 0)
            throw EWriteError("");
    } catch (const EWriteError&) {
        const std::string message = SystemError("write", fileName);
        unlink(temporary.c_str());
        throw EWriteError(message);
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }
    // The rename itself on the disk; a folder that cannot say so has the file all the same.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
