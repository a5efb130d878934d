/*
 * Finds a fixed English text by its id with a linear search of a constant table. The returned
 * pointers refer to string literals, so callers may keep them.
 */
#include "apps/othello/Texts.h"

#include <array>
#include <utility>

namespace {

// Two entries are printf formats: PlayersFormat takes two C strings, PiecesCountFormat two
// unsigned values.
constexpr std::array kTexts{
    std::pair{TTextId::BlackTurn, "Black player's turn..."},
    std::pair{TTextId::WhiteTurn, "White player's turn..."},
    std::pair{TTextId::BlackWon, "Black player won!"},
    std::pair{TTextId::WhiteWon, "White player won!"},
    std::pair{TTextId::GameDraw, "Game is draw!"},
    std::pair{TTextId::Human, "Human"},
    std::pair{TTextId::Computer, "Computer"},
    std::pair{TTextId::PlayersFormat, "%s vs. %s"},
    std::pair{TTextId::BoardSetup, "Board Setup"},
    std::pair{TTextId::Easy, "Easy"},
    std::pair{TTextId::Medium, "Medium"},
    std::pair{TTextId::Difficult, "Difficult"},
    std::pair{TTextId::PiecesCountFormat, "Black Pieces:  %u     White Pieces:  %u"},
};

} // namespace

const char* LoadText(TTextId id) {
    for (const auto& [key, text] : kTexts)
        if (key == id)
            return text;
    // Reached only by an id without an entry above.
    return "";
}
