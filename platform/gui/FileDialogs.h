#pragma once
// Showing a file dialog that lives on between uses.
#include <QString>

class QFileDialog;

// Before each showing: the dialog starts in folder with name in its name field, and shows
// name selected, so that whatever the user types replaces it.
void PrepareFileDialog(QFileDialog& dialog, const QString& folder, const QString& name);
