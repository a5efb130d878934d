/*
 * Keeps a program's named integers in an INI file through QSettings. The constructor fixes the
 * path and makes the QSettings object, unless something other than a file stands there; without
 * that object opening fails and no value exists. Writes take effect only between a successful
 * OpenKeyForWrite and CloseKey, which saves them and reports failure. Reads do not depend on
 * either open call.
 */
#include "platform/gui/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <limits>

namespace {
QString& ChosenUserFolder() {
    static QString folder;
    return folder;
}

QString UserFolder() {
    const QString& chosen = ChosenUserFolder();
    return chosen.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               : chosen;
}
} // namespace

TSettingsStore::TSettingsStore(const QString& title)
    : fileName_(UserFolder() + QStringLiteral("/QUELLWICK/") + title + QStringLiteral(".conf")) {
    // QSettings reads its file as it is made; a FIFO or a device in its place would hold the
    // program until something wrote to it. Such a key is one that cannot be read or written.
    const QFileInfo file(fileName_);
    if (!file.exists() || file.isFile())
        settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
}

TSettingsStore::~TSettingsStore() = default;

// Affects stores made afterwards; an existing one keeps the path it was constructed with.
void TSettingsStore::SetUserFolder(const QString& folder) {
    ChosenUserFolder() = folder;
}

QString TSettingsStore::FileName() const {
    return fileName_;
}

bool TSettingsStore::OpenKeyReadOnly() {
    writable_ = false;
    return settings_ && QFileInfo(FileName()).isFile();
}

bool TSettingsStore::OpenKeyForWrite() {
    writable_ = false;
    if (!settings_)
        return false;
    const QFileInfo file(FileName());
    writable_ = QDir().mkpath(file.absolutePath()) && (!file.exists() || file.isWritable()) &&
                QFileInfo(file.absolutePath()).isWritable();
    return writable_;
}

bool TSettingsStore::CloseKey() {
    if (!writable_)
        return true;
    // Cleared before the save, so writes after closing are ignored even if the save fails.
    writable_ = false;
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool TSettingsStore::ValueExists(const QString& name) const {
    return settings_ && settings_->contains(name);
}

int32_t TSettingsStore::ReadInteger(const QString& name) const {
    const QVariant value = settings_ ? settings_->value(name) : QVariant();
    // Values read from the file arrive as text, while those set through this object still have
    // their number type. A missing name gives an invalid variant, which matches neither branch and
    // raises.
    const int type = value.typeId();
    bool ok = false;
    qlonglong number = 0;
    if (type == QMetaType::QString)
        number = value.toString().trimmed().toLongLong(&ok);
    else if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong)
        number = value.toLongLong(&ok);
    // Accepts -2147483648 to 4294967295, signed and unsigned together. 4294967295 comes back as
    // -1, which ReadCardinal turns into 4294967295 again.
    if (!ok || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<uint32_t>::max())
        throw ERegistryException("Invalid data type for '" + name.toStdString() + "'");
    return static_cast<int32_t>(static_cast<uint32_t>(number));
}

void TSettingsStore::WriteInteger(const QString& name, int32_t value) {
    if (writable_)
        settings_->setValue(name, value);
}

void TSettingsStore::WriteCardinal(const QString& name, uint32_t value) {
    if (writable_)
        settings_->setValue(name, value);
}
