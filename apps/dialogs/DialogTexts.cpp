/*
 * Keeps the single table that the dialogs read, holding the struct's defaults until SetDialogTexts
 * copies another over it.
 */
#include "apps/dialogs/DialogTexts.h"

namespace {
TDialogTexts texts;
} // namespace

void SetDialogTexts(const TDialogTexts& value) {
    texts = value;
}

const TDialogTexts& DialogTexts() {
    return texts;
}
