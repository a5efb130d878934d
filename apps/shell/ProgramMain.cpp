/*
 * Constructs the application object before calling createForm, because Qt needs it before any
 * widget; reverse destruction then deletes the form first once the message loop returns.
 */
#include "apps/shell/ProgramMain.h"

#include <QApplication>

#include "platform/gui/Application.h"
#include "platform/gui/VersionBlock.h"

int RunMainWindow(int argc, char* argv[], const char* title,
                  const std::function<std::unique_ptr<QWidget>()>& createForm) {
    TApplication app(argc, argv);
    AttachVersionBlock(&ProjectVersionBlock());
    Application().SetTitle(QString::fromLatin1(title));
    // The dialogs come and go with their commands.
    const std::unique_ptr<QWidget> form = createForm();
    form->show();
    return app.exec();
}
