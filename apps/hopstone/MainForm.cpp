/*
 * Fits the shared main window with a Checkers board. Board events lead to sounds, to the shared
 * click handler, to the tip of possible moves and to label sizes that follow the squares. The six
 * extra options have no copy in this class: commands change them on the board, tick marks read
 * them from it, and the two settings methods carry them between the board and the stored values.
 * The text colour has to be inverted together with the squares, which happens once at start and
 * then with each switch of the command. All this needs the board, so CreateGame comes before the
 * rest.
 */
#include "apps/hopstone/MainForm.h"

#include "apps/hopstone/BoardTexts.h"
#include "apps/hopstone/Settings.h"
#include "platform/core/Exceptions.h"
#include "platform/gui/Fonts.h"
#include "tools/pictures/ResourceNames.h"

using namespace checkers;

// Build waits for this constructor because, while the base is being constructed, virtual calls do
// not reach the overrides below.
TMainForm::TMainForm(QWidget* parent) : TMainFormBase(HopstoneProfile(), parent) {
    Build();
}

TGameBoardControl* TMainForm::CreateGame(QWidget* host) {
    checkers_ = new TCheckers(host);
    // The values of the window layout replace the constructor's.
    checkers_->BeginLoading();
    checkers_->SetAnimateStep(2);
    checkers_->SetAutoSize(true);
    checkers_->SetBoardBorderColor(clBtnShadow);
    checkers_->SetBoardMarginColor(clBtnFace);
    checkers_->SetBoardMarginLeft(1);
    checkers_->SetBoardMarginTop(1);
    checkers_->SetBoardMarginRight(1);
    checkers_->SetBoardMarginBottom(1);
    checkers_->SetColor(clBlack);
    checkers_->SetFixedSquareSize(true);
    QFont font(TahomaOrClosest());
    // A starting size only: GameSquareResize later sets a point size, which in QFont replaces the
    // pixel size.
    font.setPixelSize(8);
    checkers_->setFont(font);
    QPalette palette = checkers_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    checkers_->setPalette(palette);
    checkers_->SetMarkerOffset(2);
    checkers_->SetRecordFullMovesOnly(true);
    checkers_->SetSquareBorderColor(clNone);
    checkers_->SetSquareSize(MediumSquareSize);
    checkers_->SetThinkPriority(TThreadPriority::tpIdle);
    checkers_->SetShowHint(false);
    LoadSquarePatterns(*checkers_);
    // Closes the loading phase opened by BeginLoading; the layout's values above belong between
    // the two calls.
    checkers_->Loaded();
    return checkers_;
}

void TMainForm::BindProgramEvents() {
    checkers_->OnSquareResize = Handler(&TMainForm::GameSquareResize);
    checkers_->OnSimpleMove = [this](TCheckers*, TPosition, TPosition) {
        PlayMoveSound(pictures::kSoundSimpleMove);
    };
    checkers_->OnAttackMove = [this](TCheckers*, TPosition, TPosition, TPosition) {
        PlayMoveSound(pictures::kSoundAttackMove);
    };
    checkers_->OnPromote = [this](TCheckers*, TPosition) {
        PlayMoveSound(pictures::kSoundPromote);
    };
    checkers_->OnPositionClick = [this](TCheckers*, TPosition pos, bool& handled) {
        GamePositionClick(pos, handled);
    };
    checkers_->OnPositionInfoTip = [this](TCheckers*, TPosition pos, std::string& infoTip) {
        GamePositionInfoTip(pos, infoTip);
    };
}

std::unique_ptr<TSharedSettings> TMainForm::NewSettings() {
    return std::make_unique<THopstoneSettings>();
}

void TMainForm::CollectExtraSettings(TSharedSettings& shared) {
    // The cast is valid only for an object that NewSettings made, since nothing checks the type
    // here.
    auto& settings = static_cast<THopstoneSettings&>(shared);
    // The setting keeps only on or off: any display other than slNone is stored as on and comes
    // back as slLeftTop.
    settings.ShowCoordinates = checkers_->CoordinatesDisplay() != slNone;
    settings.ListPossibleMoves = checkers_->ShowHint();
    settings.InvertSquares = checkers_->InvertSquares();
    settings.AnimateMoves = checkers_->AnimateMoves();
    const TSelectionOptions options = checkers_->SelectionOptions();
    settings.AutoCompleteSelection = options & SelectionOptionBit(soAutoComplete);
    settings.AutoPlaySelection = options & SelectionOptionBit(soAutoPlayComplete);
}

void TMainForm::ApplyExtraSettings(const TSharedSettings& shared) {
    const auto& settings = static_cast<const THopstoneSettings&>(shared);
    checkers_->SetCoordinatesDisplay(settings.ShowCoordinates ? slLeftTop : slNone);
    checkers_->SetShowHint(settings.ListPossibleMoves);
    checkers_->SetInvertSquares(settings.InvertSquares);
    checkers_->SetAnimateMoves(settings.AnimateMoves);
    // Each switches its own option; soAutoPlayStep keeps its state.
    TSelectionOptions options = checkers_->SelectionOptions();
    // Switching on sets the option's bit with OR, and switching off clears it with AND and the
    // complement, so the other bits pass through unchanged.
    auto set = [&options](TSelectionOption option, bool on) {
        options = on ? options | SelectionOptionBit(option) : options & ~SelectionOptionBit(option);
    };
    set(soAutoComplete, settings.AutoCompleteSelection);
    set(soAutoPlayComplete, settings.AutoPlaySelection);
    // Both options are gathered first and reach the board in a single call.
    checkers_->SetSelectionOptions(options);
}

bool TMainForm::QuerySaveGame() {
    // A refusal leaves by exception, so callers never see false and need no check of their own;
    // code after the call runs only when the game may go.
    if (!TMainFormBase::QuerySaveGame())
        throw EAbort();
    return true;
}

// ApplyExtraSettings inverts the squares without touching the text, so the matching colour change
// is made here. A second call would turn the text back.
void TMainForm::AfterShowCaption() {
    // The layout's white text on squares that start inverted becomes black.
    if (checkers_->InvertSquares())
        InvertTextColour();
}

void TMainForm::InvertTextColour() {
    QPalette palette = checkers_->palette();
    const QRgb rgb = palette.color(QPalette::WindowText).rgb();
    // XOR with 0xFFFFFF flips the red, green and blue bits: white FFFFFF becomes 000000, and the
    // same step again restores it.
    palette.setColor(QPalette::WindowText, QColor::fromRgb(rgb ^ 0xFFFFFFu));
    checkers_->setPalette(palette);
}

void TMainForm::BindExtraCommands() {
    // The commands run long after this function has returned. Capturing game by reference ties
    // them to the board object itself, which must therefore outlive them.
    TCheckers& game = *checkers_;
    auto toggleOption = [&game](TSelectionOption option) {
        // XOR flips this one option and leaves the others as they are.
        game.SetSelectionOptions(game.SelectionOptions() ^ SelectionOptionBit(option));
    };
    auto hasOption = [&game](TSelectionOption option) {
        return (game.SelectionOptions() & SelectionOptionBit(option)) != 0;
    };
    // Squares and text switch together; changing one alone would leave the labels in the colour
    // meant for the other state.
    BindCommand(
        "ViewInvertSquares",
        [this, &game] {
            game.SetInvertSquares(!game.InvertSquares());
            InvertTextColour();
        },
        TickedWhen([&game] { return game.InvertSquares(); }));
    BindCommand(
        "ViewCoordinates",
        [&game] {
            game.SetCoordinatesDisplay(game.CoordinatesDisplay() == slNone ? slLeftTop : slNone);
        },
        TickedWhen([&game] { return game.CoordinatesDisplay() != slNone; }));
    BindCommand(
        "ViewAnimationMoves", [&game] { game.SetAnimateMoves(!game.AnimateMoves()); },
        TickedWhen([&game] { return game.AnimateMoves(); }));
    // The helper lambdas are locals, so the commands capture them by value; references to them
    // would dangle once this function ends.
    BindCommand(
        "ControlAutoCompleteSelection", [=] { toggleOption(soAutoComplete); },
        TickedWhen([=] { return hasOption(soAutoComplete); }));
    BindCommand(
        "ControlAutoPlaySelection", [=] { toggleOption(soAutoPlayComplete); },
        TickedWhen([=] { return hasOption(soAutoPlayComplete); }));
    BindCommand(
        "ControlListPositionMoves", [&game] { game.SetShowHint(!game.ShowHint()); },
        TickedWhen([&game] { return game.ShowHint(); }));
}

void TMainForm::GameSquareResize() {
    // Runs on the board's resize event, so label size and animation step follow a new square size
    // without a command having to set them.
    const TSquareSizeStyle style = SquareSizeStyle(checkers_->SquareSize());
    QFont font = checkers_->font();
    font.setPointSize(style.fontPoints);
    checkers_->setFont(font);
    checkers_->SetAnimateStep(static_cast<uint8_t>(style.animateStep));
}

void TMainForm::GamePositionInfoTip(TPosition pos, std::string& infoTip) {
    TCheckersMove prefix;
    // Fills prefix with the squares selected so far, which PossibleMovesTip then shortens or
    // extends by pos.
    checkers_->GetSelectionMove(prefix);
    infoTip = PossibleMovesTip(checkers_->GetMoves(), prefix, pos,
                               checkers_->IsPositionSelected(pos), checkers_->TwoDigitsPositions());
}
