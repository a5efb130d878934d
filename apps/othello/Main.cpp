// Flipstone: the Othello program.
#include <QApplication>

#include "apps/othello/MainConstants.h"
#include "apps/othello/MainForm.h"
#include "games/othello/OthelloBoard.h"
#include "platform/gui/Application.h"
#include "platform/gui/VersionBlock.h"

int main(int argc, char* argv[]) {
    // The Othello unit first: its hash keys and the position table every position shares.
    HashKeys();

    QApplication app(argc, argv);
    AttachVersionBlock(&ProjectVersionBlock());
    Application().SetTitle(QString::fromLatin1(ApplicationTitle));

    // The only window made at start; the dialogs come and go with their commands.
    TMainForm form;
    form.show();
    return app.exec();
}
