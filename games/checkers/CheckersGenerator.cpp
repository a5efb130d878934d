#include "games/checkers/CheckersGenerator.h"

namespace checkers {

void TMoveList::Generate(const TPieces& pieces, TPlayer player) {
    Clear();
    TMoveGenerator<TMoveList>::Run(*this, pieces, player);
}

void TMoveList::Generate(const TPieces& pieces, TPlayer player, bool capture) {
    Clear();
    TMoveGenerator<TMoveList>::Run(*this, pieces, player, capture);
}

} // namespace checkers
