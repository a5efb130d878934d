#pragma once
// The faces of the main windows: Tahoma where it is installed, else the closest narrow face,
// so that the texts keep to the widths the layouts give them.
#include <QFont>
#include <QString>

QString TahomaOrClosest();
// The window's normal font (8 points), set explicitly so that the command panels do not
// inherit the state line's bold.
QFont NormalFont();
QFont TahomaBold(int pixelHeight);
