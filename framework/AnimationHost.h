#pragma once
// What the animator needs of the board control. The square queries are made on the GUI
// thread when an animation is handed over; the three motion calls come from the animation
// thread and must only hand their data to the GUI thread (no widget is painted there).
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Rect.h"

class TAnimationHost {
public:
    virtual ~TAnimationHost() = default;

    // GUI thread, inside Animate.
    virtual int GetSquarePiece(int square) = 0;  // piece image index, -1 for none
    virtual TRect GetSquareRect(int square) = 0; // the square's cell after rotation
    virtual int GetSquareSize() = 0;
    virtual TPoint GetPieceImageSize() = 0; // width and height of the piece images

    // Animation thread. Lifted: draw square without a piece and show the piece image with
    // its top-left at position - hotSpot. Moved: the image's new position. Dropped: hide the
    // image and draw square with the piece.
    virtual void PieceLifted(int square, int piece, TPoint hotSpot, TPoint position) = 0;
    virtual void ImageMovedTo(TPoint position) = 0;
    virtual void PieceDropped(int square, int piece) = 0;

    // GUI thread: waits for event while the GUI keeps delivering messages (with ignoreInput,
    // user input is dropped); returns the wait result (WAIT_OBJECT_0 when signalled).
    virtual uint32_t WaitPumping(TEvent& event, bool ignoreInput) = 0;
};
