// Hopstone: the Checkers program.
#include "apps/hopstone/MainForm.h"
#include "apps/hopstone/Profile.h"
#include "apps/shell/ProgramMain.h"
#include "games/checkers/CheckersBoard.h"

int main(int argc, char* argv[]) {
    // The Checkers unit first: its hash keys and the position table every position shares.
    checkers::CheckersHashKeys();
    return RunMainWindow(argc, argv, ApplicationTitle,
                         [] { return std::make_unique<TMainForm>(); });
}
