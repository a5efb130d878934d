/*
 * Reads and writes named numbers through QSettings behind a write gate. OpenKeyForWrite() opens
 * the gate when file and folder can be written, the Write calls do nothing while it is shut, and
 * CloseKey() shuts it and flushes. Reading does not depend on it.
 */
#include "platform/gui/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <limits>

TSettingsStore::TSettingsStore(const QString& title)
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("QUELLWICK"), title)) {}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::FileName() const {
    return settings_->fileName();
}

bool TSettingsStore::OpenKeyReadOnly() {
    writable_ = false;
    return QFileInfo(FileName()).isFile();
}

bool TSettingsStore::OpenKeyForWrite() {
    const QFileInfo file(FileName());
    // The folder comes first, because a missing file is acceptable only where it can be created.
    writable_ = QDir().mkpath(file.absolutePath()) && (!file.exists() || file.isWritable()) &&
                QFileInfo(file.absolutePath()).isWritable();
    return writable_;
}

bool TSettingsStore::CloseKey() {
    if (!writable_)
        return true;
    writable_ = false;
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool TSettingsStore::ValueExists(const QString& name) const {
    return settings_->contains(name);
}

int32_t TSettingsStore::ReadInteger(const QString& name) const {
    const QVariant value = settings_->value(name);
    // Values come back from the INI file as text, but those set in this run keep their integer
    // type. A missing name has neither type and raises.
    const int type = value.typeId();
    bool ok = false;
    qlonglong number = 0;
    if (type == QMetaType::QString)
        number = value.toString().trimmed().toLongLong(&ok);
    else if (type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong)
        number = value.toLongLong(&ok);
    // Signed and unsigned values both fit: 4294967295 passes and is returned as -1, which
    // ReadCardinal() casts back.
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
