/*
 * Fits the shared main window with an Othello board, a piece counter and a pass button. The base
 * class calls the overrides, and the board answers through the events bound in BindProgramEvents:
 * a board change renews the counter and then runs the shared GameResize, a move or a pass plays
 * its sound, and a click goes to the shared click handler. The board, label and button pointers
 * stay null until CreateGame and CreateTimePanelButton have run, so whatever uses them must come
 * later.
 */
#include "apps/flipstone/MainForm.h"

#include <QLabel>
#include <QPushButton>

#include "apps/flipstone/BoardTexts.h"
#include "apps/flipstone/Settings.h"
#include "platform/gui/Fonts.h"
#include "tools/pictures/ResourceNames.h"

using namespace othello;

// Build is called here because virtual calls made inside the base constructor would not yet reach
// this class's overrides.
TMainForm::TMainForm(QWidget* parent) : TMainFormBase(FlipstoneProfile(), parent) {
    Build();
}

TGameBoardControl* TMainForm::CreateGame(QWidget* host) {
    othello_ = new TOthello(host);
    // The values of the window layout replace the constructor's.
    othello_->BeginLoading();
    othello_->SetAutoSize(true);
    othello_->SetBoardBorderColor(clBtnShadow);
    othello_->SetBoardMarginColor(clBtnFace);
    othello_->SetBoardMarginTop(25);
    othello_->SetBoardMarginBottom(30);
    othello_->SetColor(clBlack);
    othello_->SetCoordinatesOffset(6);
    othello_->SetFixedSquareSize(true);
    othello_->setFont(TahomaBold(11));
    othello_->SetMarkerOffset(2);
    othello_->SetPositionScoreDisplay(slNone);
    othello_->SetSquareBorderColor(clNone);
    othello_->SetSquareSize(MediumSquareSize);
    othello_->SetThinkPriority(TThreadPriority::tpIdle);
    othello_->SetShowHint(false);
    auto pattern = [](const char* file) {
        TPicture picture;
        picture.LoadFromFile(QString::fromLatin1(file));
        return picture;
    };
    othello_->SetSquarePattern(pattern(pictures::kOthelloSquarePattern));
    othello_->SetSquareSelectPattern(pattern(pictures::kOthelloSquareSelectPattern));
    othello_->SetSquareMarkPattern(pattern(pictures::kOthelloSquareMarkPattern));
    // Ends the loading phase that BeginLoading opened, so it follows the last of the layout's
    // values.
    othello_->Loaded();

    // With the board as parent, the label lives and dies with it, and PlaceBoardExtras can
    // position it in the board's own coordinates.
    piecesCount_ = new QLabel(othello_);
    piecesCount_->setObjectName(QStringLiteral("PiecesCount"));
    return othello_;
}

void TMainForm::BindProgramEvents() {
    othello_->OnBoardChange = Handler(&TMainForm::GameBoardChange);
    othello_->OnMove = [this](TOthello*, int) { GameMove(); };
    othello_->OnNullMove = [this](TOthello*) { GameNullMove(); };
    othello_->OnPositionClick = [this](TOthello*, int pos, bool& handled) {
        GamePositionClick(pos, handled);
    };
}

std::unique_ptr<TSharedSettings> TMainForm::NewSettings() {
    return std::make_unique<TFlipstoneSettings>();
}

// Leaving full screen puts back the margin and border colours that CreateGame set; a change to
// either there has to be made here too.
void TMainForm::FullScreenColours(bool entering) {
    QPalette palette = othello_->palette();
    palette.setColor(QPalette::WindowText, entering ? Qt::white : Qt::black);
    othello_->setPalette(palette);
    othello_->SetBoardMarginColor(entering ? clBlack : clBtnFace);
    othello_->SetBoardBorderColor(entering ? clNone : clBtnShadow);
}

QWidget* TMainForm::CreateTimePanelButton() {
    btnNoMove_ = new QPushButton(QStringLiteral("No Move"), TimePanel());
    btnNoMove_->setObjectName(QStringLiteral("btnNoMove"));
    btnNoMove_->setFixedSize(73, 25);
    btnNoMove_->setFont(NormalFont());
    btnNoMove_->hide();
    return btnNoMove_;
}

void TMainForm::IdleExtras() {
    // The button shows only when a human is to move and has to pass. If the game is not being
    // played it can still be visible, but is disabled.
    btnNoMove_->setVisible(!othello_->IsComputerTurn() && othello_->MustPlayNullMove());
    btnNoMove_->setEnabled(othello_->Playing());
}

void TMainForm::PlaceBoardExtras() {
    // Centred in the margin under the squares.
    const TRect& board = othello_->BoardRect();
    // With the bottom margin of 30 and a label 16 pixels high, the label starts (30 - 16) / 2 = 7
    // pixels below the squares.
    piecesCount_->move(board.Left,
                       board.Bottom + (othello_->BoardMarginBottom() - piecesCount_->height()) / 2);
}

void TMainForm::BindExtraCommands() {
    connect(btnNoMove_, &QPushButton::clicked, this, &TMainForm::btnNoMoveClick);
}

void TMainForm::btnNoMoveClick() {
    othello_->PlayNullMove();
}

void TMainForm::UpdatePiecesCount(uint32_t blackCount, uint32_t whiteCount) {
    piecesCount_->setText(QString::fromStdString(PiecesCountText(blackCount, whiteCount)));
    // The label takes the size of its new text, whose height PlaceBoardExtras reads; repaint then
    // draws it at once instead of waiting for the event loop.
    piecesCount_->adjustSize();
    piecesCount_->repaint();
}

void TMainForm::GameBoardChange() {
    UpdatePiecesCount(static_cast<uint32_t>(othello_->GetPieceCount(plSecond)),
                      static_cast<uint32_t>(othello_->GetPieceCount(plFirst)));
    GameResize();
}

void TMainForm::GameMove() {
    PlayMoveSound(pictures::kSoundMove);
}

void TMainForm::GameNullMove() {
    PlayMoveSound(pictures::kSoundNullMove);
}
