#pragma once
// The cells of the window layout's image lists, for the parts of the main window that draw them.
#include <QPixmap>
#include <vector>

// The cell at index of an image list; a null picture where the list has none.
inline QPixmap CellOf(const std::vector<QPixmap>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : QPixmap();
}
