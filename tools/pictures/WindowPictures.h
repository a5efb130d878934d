// The main windows' pictures: tool-bar images, setup-bar images, thinking frames and the
// pause and resume glyphs. Lists of images are strips of square cells, left to right.
#pragma once

#include "tools/pictures/DialogPictures.h"

#include <QImage>

namespace pictures {

QImage ToolbarStrip();                   // 12 cells of 24 x 24, in the tool-bar image order
QImage PieceImageStrip(Program program); // 40 x 40 cells: 5 (Flipstone) or 7 (Hopstone)
QImage ThinkFrames(Program program);     // 32 x 32 cells: 2 (Flipstone) or 10 (Hopstone)
QImage PauseGlyph();                     // 16 x 16
QImage ResumeGlyph();

} // namespace pictures
