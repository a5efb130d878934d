#pragma once
// The number field with its up-down control: whole numbers kept within the bounds, shown
// with thousands separators; text that is no number within the bounds changes nothing.
#include <QRect>
#include <QString>

class QSpinBox;
class QWidget;

// Minimum 1; the caller sets the maximum.
QSpinBox* AddNumberField(QWidget* parent, const QString& name, QRect geometry);
