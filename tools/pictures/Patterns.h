// Square patterns, stretched by the board over each square.
#pragma once

#include <QImage>

namespace pictures {

inline constexpr int kPatternSize = 64;

enum class SquareLook { Plain, Select, Mark };

// Othello: green felt with the groove between squares (the board draws no square borders).
QImage FeltSquare(SquareLook look);
// Checkers: stained wood, dark green or pale buff; select and mark tinted lime (dark) or red
// (light) like the board's own colours for them.
QImage WoodSquare(bool dark, SquareLook look);

} // namespace pictures
