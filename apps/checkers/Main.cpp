// Hopstone: the Checkers program.
#include <QApplication>

#include "apps/checkers/MainForm.h"
#include "games/checkers/CheckersBoard.h"
#include "platform/gui/Application.h"
#include "platform/gui/VersionBlock.h"

int main(int argc, char* argv[]) {
    // The Checkers unit first: its hash keys and the position table every position shares.
    checkers::CheckersHashKeys();

    QApplication app(argc, argv);
    AttachVersionBlock(&ProjectVersionBlock());
    Application().SetTitle(QString::fromLatin1(ApplicationTitle));

    // The only window made at start; the dialogs come and go with their commands.
    TMainForm form;
    form.show();
    return app.exec();
}
