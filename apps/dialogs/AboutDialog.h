#pragma once
// The About box: picture, title, version, legal notice, the maker's home page and the
// disclaimer. It has no buttons: a click or Enter or Esc closes it; the link opens the browser.
#include "apps/dialogs/DialogBase.h"

class TAboutDialog : public TDialogBase {
public:
    static void Execute();

    TAboutDialog();

    QLabel* Title;
    QLabel* Version;
    QLabel* Notice;
    QLabel* HomePage;
    QLabel* Comments;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The maker's home page that the About box shows and opens.
extern const char* const MakerHomePage;
