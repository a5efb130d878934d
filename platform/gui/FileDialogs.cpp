#include "platform/gui/FileDialogs.h"

#include <QFileDialog>

void PrepareFileDialog(QFileDialog& dialog, const QString& folder, const QString& name) {
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    // Shown again, a dialog gives the focus back to its name field without selecting the
    // name in it, and whatever is typed is appended to that name. Without a focus it takes
    // the focus as when first shown, with the name selected.
    if (QWidget* focus = dialog.focusWidget())
        focus->clearFocus();
}
