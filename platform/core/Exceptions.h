#pragma once
// Exception classes of the platform layer. Every error the system raises derives from
// Exception, so one handler can show any of them; EAbort is the silent one that nobody shows.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Ends an operation without a message; the default error handler swallows it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// An object cannot be assigned to another of an unrelated class.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A stream ended before the bytes that were asked for, or could not be read.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A stream could not be written.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// A block of memory could not be had (the table of a search, for example).
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// A file could not be opened or created.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A name that leads to a folder, a FIFO or a device where a file was to be read.
class ENotRegularFile : public EFOpenError {
public:
    using EFOpenError::EFOpenError;
};

// A picture or sound the program carries could not be found or read.
class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& name) : Exception("Resource " + name + " not found") {}
};

[[noreturn]] void RaiseAssignError(const std::string& sourceClass, const std::string& targetClass);
