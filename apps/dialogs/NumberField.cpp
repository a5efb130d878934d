/*
 * Creates a spin box for whole numbers from 1 up, owned by its Qt parent.
 */
#include "apps/dialogs/NumberField.h"

#include <QLocale>
#include <QSpinBox>

QSpinBox* AddNumberField(QWidget* parent, const QString& name, QRect geometry) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setMinimum(1);
    // The C locale omits group separators unless told otherwise.
    QLocale locale = field->locale();
    // Clears one flag and keeps the locale's other options, so 1024 can show as 1,024.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    field->setLocale(locale);
    field->setGroupSeparatorShown(true);
    field->setAlignment(Qt::AlignLeft);
    return field;
}
