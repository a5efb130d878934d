#pragma once
// The faces of the windows and dialogs: Tahoma where it is installed (the system's own, else
// the one Debian's fonts-wine carries), else the closest face of similar width, so that the
// texts keep to the widths the layouts give them.
#include <QFont>
#include <QString>

QString TahomaOrClosest();
// The normal font (8 points) of the dialogs and of the window's command panels, set
// explicitly where a panel must not inherit the state line's bold.
QFont NormalFont();
QFont TahomaBold(int pixelHeight);
