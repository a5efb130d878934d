#pragma once
// What the parts of the main window's implementation share; not for users of the window.
#include <QPixmap>
#include <vector>

// The cell at index of an image list; a null picture where the list has none.
inline QPixmap CellOf(const std::vector<QPixmap>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : QPixmap();
}
