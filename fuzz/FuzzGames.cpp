/*
 * Builds, once on the first call, the list of position classes for the fuzz targets: the sample
 * game always, Othello and Checkers only when their macros are defined.
 */
#include "fuzz/FuzzGames.h"

#include "tests/framework/support/SampleBoard.h"
#ifdef FUZZ_OTHELLO
#include "games/othello/OthelloBoard.h"
#endif
#ifdef FUZZ_CHECKERS
#include "games/checkers/CheckersBoard.h"
#endif

const std::vector<TFuzzGame>& FuzzGames() {
    static const std::vector<TFuzzGame> games{
        {"sample", GameBoardClassOf<TSampleBoard>()},
#ifdef FUZZ_OTHELLO
        {"othello", GameBoardClassOf<othello::TOthelloBoard>()},
#endif
#ifdef FUZZ_CHECKERS
        {"checkers", GameBoardClassOf<checkers::TCheckersBoard>()},
#endif
    };
    return games;
}
