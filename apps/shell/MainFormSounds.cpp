// The main window's sounds: the move sounds while "Enable Sounds" is ticked, one at a time.
#include "apps/shell/MainFormBase.h"

#include <QSoundEffect>
#include <QUrl>

void TMainFormBase::PlayMoveSound(const char* resource) {
    if (enableSounds_->isChecked())
        PlaySound(QString::fromLatin1(resource));
}

void TMainFormBase::StopSounds() {
    for (auto& [name, effect] : sounds_)
        if (effect)
            effect->stop();
}

void TMainFormBase::PlaySoundResource(const QString& resource) {
    StopSounds();
    QSoundEffect*& effect = sounds_[resource];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc") + resource));
    }
    effect->play();
}
