// Flipstone: the Othello program.
#include "apps/flipstone/MainForm.h"
#include "apps/flipstone/Profile.h"
#include "apps/shell/ProgramMain.h"
#include "games/othello/OthelloBoard.h"

int main(int argc, char* argv[]) {
    // The Othello unit first: its hash keys and the position table every position shares.
    othello::HashKeys();
    return RunMainWindow(argc, argv, ApplicationTitle,
                         [] { return std::make_unique<TMainForm>(); });
}
