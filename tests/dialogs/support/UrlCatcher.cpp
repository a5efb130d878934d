/*
 * While a catcher lives, https addresses opened through QDesktopServices go to its Open slot and
 * collect in Opened; its destructor removes the handler.
 */
#include "tests/dialogs/support/UrlCatcher.h"

#include <QDesktopServices>

TUrlCatcher::TUrlCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
}

TUrlCatcher::~TUrlCatcher() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}
