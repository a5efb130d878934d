#pragma once
// The per-user settings store: one key per program (organisation "QUELLWICK", application =
// the program's title) holding named 32-bit values, kept in an INI file under the user's
// config folder. Every value is a 32-bit integer; Booleans are 1 and 0.
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/core/Exceptions.h"

class QSettings;

// A stored value that is not a 32-bit integer: "Invalid data type for '<name>'".
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

class TSettingsStore {
public:
    explicit TSettingsStore(const QString& title);
    ~TSettingsStore();

    // False when the key does not exist, or is not a file that can be read; nothing is read
    // then.
    bool OpenKeyReadOnly();
    // Creates the key (and its folders) when missing. False when it cannot be written, or is
    // not a file.
    bool OpenKeyForWrite();
    // Writes what was changed. False (and nothing said) when the file could not be written.
    bool CloseKey();

    bool ValueExists(const QString& name) const;
    // Raises ERegistryException when the stored text is not a 32-bit number (signed or not).
    int32_t ReadInteger(const QString& name) const;
    uint32_t ReadCardinal(const QString& name) const {
        return static_cast<uint32_t>(ReadInteger(name));
    }
    // Any non-zero number reads as true.
    bool ReadBool(const QString& name) const { return ReadInteger(name) != 0; }

    void WriteInteger(const QString& name, int32_t value);
    void WriteCardinal(const QString& name, uint32_t value);
    void WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

    QString FileName() const;
    // The folder that holds the program's "QUELLWICK" folder: the user's config folder, unless
    // another was chosen here (empty: that one again).
    static void SetUserFolder(const QString& folder);

private:
    QString fileName_;
    // None when something other than a file stands in the key's place.
    std::unique_ptr<QSettings> settings_;
    bool writable_ = false;
};
