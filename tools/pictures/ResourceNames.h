// Where the generated pictures and sounds live in the Qt resource system. Every file is made
// at build time by tools/pictures (picturegen) and embedded by one of these libraries:
//
//   othello_pictures     :/othello/...    disc strips, the three square patterns (PNG)
//   checkers_pictures    :/checkers/...   piece strips (PNG), the six square patterns (JPEG)
//   dialog_pictures      :/dialogs/...    dialog icons, About and finish pictures per program
//   flipstone_resources  :/flipstone/...  tool-bar, setup and thinking images, glyphs, sounds
//   hopstone_resources   :/hopstone/...   the same for Hopstone
//
// Link the library; its resources register themselves (Qt links resource objects of a static
// library directly into the program). Image lists are strips of equal square cells, left to
// right, in the index order of the window layout. Pictures with transparency are ARGB PNGs
// whose transparent pixels all hold the key colour 0x00FF00FF (magenta, alpha 0); no visible
// pixel has that colour, so keying on a strip's bottom-left pixel and honouring alpha both work.
// No picture holds text: the About title artwork is an emblem, and the program's name, if
// shown with it, is drawn at run time in the dialog's font.
#pragma once

namespace pictures {

// Piece strips: prefix + N + ".png", N in {16, 24, 32, 40, 48}; 2N x N (Black, White) and
// 4N x N (red man, red king, white man, white king).
inline constexpr int kPieceSizes[] = {16, 24, 32, 40, 48};
inline constexpr const char* kOthelloPiecesPrefix = ":/othello/OTHELLO_PIECES";
inline constexpr const char* kCheckersPiecesPrefix = ":/checkers/CHECKERS_PIECES";
inline constexpr const char* kPiecesSuffix = ".png";

// Othello square patterns, 64 x 64 bitmaps stretched over each square. They carry the groove
// between squares, as the board draws no square borders.
inline constexpr const char* kOthelloSquarePattern = ":/othello/SquarePattern.png";
inline constexpr const char* kOthelloSquareSelectPattern = ":/othello/SquareSelectPattern.png";
inline constexpr const char* kOthelloSquareMarkPattern = ":/othello/SquareMarkPattern.png";

// Checkers square patterns, 64 x 64 JPEG.
inline constexpr const char* kCheckersSquareDarkPattern = ":/checkers/SquareDarkPattern.jpg";
inline constexpr const char* kCheckersSquareDarkSelectPattern =
    ":/checkers/SquareDarkSelectPattern.jpg";
inline constexpr const char* kCheckersSquareDarkMarkPattern =
    ":/checkers/SquareDarkMarkPattern.jpg";
inline constexpr const char* kCheckersSquareLightPattern = ":/checkers/SquareLightPattern.jpg";
inline constexpr const char* kCheckersSquareLightSelectPattern =
    ":/checkers/SquareLightSelectPattern.jpg";
inline constexpr const char* kCheckersSquareLightMarkPattern =
    ":/checkers/SquareLightMarkPattern.jpg";

// Dialog icons, 32 x 32, shared by both programs.
inline constexpr const char* kIconComputer = ":/dialogs/IconComputer.png";
inline constexpr const char* kIconDisk = ":/dialogs/IconDisk.png";
inline constexpr const char* kIconMemory = ":/dialogs/IconMemory.png";

// Per-program dialog pictures: kDialogsPrefix + "flipstone" or "hopstone" + one of these.
//   AboutImage.png   160 x 300, the About box shows a 129-wide cut-out of it (any part works)
//   AboutTitle.png   360 x 64, transparent, the title artwork
//   HumanWon.png, ComputerWon.png, Finish.png   64 x 64, the finish dialog's pictures
inline constexpr const char* kDialogsPrefix = ":/dialogs/";
inline constexpr const char* kAboutImage = "/AboutImage.png";
inline constexpr const char* kAboutTitle = "/AboutTitle.png";
inline constexpr const char* kHumanWon = "/HumanWon.png";
inline constexpr const char* kComputerWon = "/ComputerWon.png";
inline constexpr const char* kFinish = "/Finish.png";

// Main-window pictures and sounds: kFlipstonePrefix or kHopstonePrefix + one of these.
//   ToolbarImages.png, HotToolbarImages.png, DisabledToolbarImages.png
//       12 cells of 24 x 24: 0 Show History, 1 Pause, 2 Resume, 3 Previous, 4 Next, 5 Save,
//       6 Open, 7 New, 8 First, 9 Last, 10 Rotate Right, 11 Rotate Left
//   PieceImages.png   cells of 40 x 40
//       Flipstone (5): Black disc, White disc, Black plays first, White plays first, Clear Board
//       Hopstone (7): red man, red king, white man, white king, Red plays first,
//                     White plays first, Clear Board
//   ThinkIcons.png    cells of 32 x 32 (Flipstone 2, Hopstone 10)
//   PauseGlyph.png, ResumeGlyph.png   16 x 16
//   sounds (16-bit mono PCM WAVE, 22050 Hz): Flipstone MOVE.wav, NULL_MOVE.wav;
//       Hopstone SIMPLE_MOVE.wav, ATTACK_MOVE.wav, PROMOTE.wav
inline constexpr const char* kFlipstonePrefix = ":/flipstone/";
inline constexpr const char* kHopstonePrefix = ":/hopstone/";
inline constexpr const char* kToolbarImages = "ToolbarImages.png";
inline constexpr const char* kHotToolbarImages = "HotToolbarImages.png";
inline constexpr const char* kDisabledToolbarImages = "DisabledToolbarImages.png";
inline constexpr const char* kPieceImages = "PieceImages.png";
inline constexpr const char* kThinkIcons = "ThinkIcons.png";
inline constexpr const char* kPauseGlyph = "PauseGlyph.png";
inline constexpr const char* kResumeGlyph = "ResumeGlyph.png";
inline constexpr int kToolbarImageSize = 24;
inline constexpr int kToolbarImageCount = 12;
inline constexpr int kPieceImageSize = 40;
inline constexpr int kFlipstonePieceImageCount = 5;
inline constexpr int kHopstonePieceImageCount = 7;
inline constexpr int kThinkIconSize = 32;
inline constexpr int kFlipstoneThinkIconCount = 2;
inline constexpr int kHopstoneThinkIconCount = 10;
inline constexpr int kGlyphSize = 16;

// QSoundEffect takes them as URLs: QUrl(QStringLiteral("qrc:/flipstone/MOVE.wav")), i.e. "qrc"
// followed by the path below.
inline constexpr const char* kSoundMove = ":/flipstone/MOVE.wav";
inline constexpr const char* kSoundNullMove = ":/flipstone/NULL_MOVE.wav";
inline constexpr const char* kSoundSimpleMove = ":/hopstone/SIMPLE_MOVE.wav";
inline constexpr const char* kSoundAttackMove = ":/hopstone/ATTACK_MOVE.wav";
inline constexpr const char* kSoundPromote = ":/hopstone/PROMOTE.wav";
inline constexpr int kSoundSampleRate = 22050;

} // namespace pictures
