// The dialogs' pictures: three icons shared by both programs, and each program's About and
// finish pictures.
#pragma once

#include <QImage>
#include <QPainter>

namespace pictures {

enum class Program { Flipstone, Hopstone };

QImage ComputerIcon(); // 32 x 32
QImage DiskIcon();
QImage MemoryIcon();
void DrawDisk(QPainter& p); // the disk icon's drawing, in a 32 x 32 box

QImage HumanWonPicture(Program program);    // 64 x 64: a trophy
QImage ComputerWonPicture(Program program); // a monitor wearing the crown
QImage FinishPicture(Program program);      // a chequered flag

QImage AboutImage(Program program); // 160 x 300: a close-up of a board in play
QImage AboutTitle(Program program); // 360 x 64: the emblem, text-free

} // namespace pictures
