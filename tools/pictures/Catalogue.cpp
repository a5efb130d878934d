/*
 * Builds the table that pairs each output path with a function able to produce that file. Nothing
 * is drawn while the table is built: the entries hold closures, and calling an entry's write draws
 * or synthesises the content and saves it to the file name it is given. The helpers for PNG, JPEG
 * and WAV wrap the matching saver, and the Add functions append their groups in a fixed order.
 */
#include "tools/pictures/Catalogue.h"

#include "tools/pictures/Canvas.h"
#include "tools/pictures/DialogPictures.h"
#include "tools/pictures/Patterns.h"
#include "tools/pictures/Pieces.h"
#include "tools/pictures/Sounds.h"
#include "tools/pictures/WindowPictures.h"

#include <string>

namespace pictures {

namespace {

// The drawing function is captured by value, so the entry stays usable after the Add function
// returns. The stored path is not consulted when writing; the caller builds the full file name and
// passes it in. Each call to write draws afresh.
Entry Png(std::string path, std::function<QImage()> draw) {
    return {std::move(path), [draw](const QString& file) { SavePng(draw(), file); }};
}

Entry Jpeg(std::string path, std::function<QImage()> draw) {
    // JPEG entries share quality 92. They suit only pictures without transparency, since SaveJpeg
    // drops the alpha.
    return {std::move(path), [draw](const QString& file) { SaveJpeg(draw(), file, 92); }};
}

void AddPieces(std::vector<Entry>& list) {
    // The size is part of the file name and is also passed to the drawing function, so each sheet
    // is drawn at its own size instead of being scaled from another.
    for (int n : {16, 24, 32, 40, 48}) {
        list.push_back(Png("othello/OTHELLO_PIECES" + std::to_string(n) + ".png",
                           [n] { return OthelloPieces(n); }));
        list.push_back(Png("checkers/CHECKERS_PIECES" + std::to_string(n) + ".png",
                           [n] { return CheckersPieces(n); }));
    }
}

void AddPatterns(std::vector<Entry>& list) {
    struct Look {
        const char* name;
        SquareLook look;
    };
    static constexpr Look looks[] = {
        {"", SquareLook::Plain}, {"Select", SquareLook::Select}, {"Mark", SquareLook::Mark}};
    for (const Look& l : looks) {
        // The lambdas below run long after this loop has ended, so they capture a copy of the
        // enumerator and not the loop's reference.
        const SquareLook look = l.look;
        // The look's name goes in the middle of the file name: SquareLook::Mark gives
        // "othello/SquareMarkPattern.png".
        list.push_back(Png(std::string("othello/Square") + l.name + "Pattern.png",
                           [look] { return FeltSquare(look); }));
        list.push_back(Jpeg(std::string("checkers/SquareDark") + l.name + "Pattern.jpg",
                            [look] { return WoodSquare(true, look); }));
        list.push_back(Jpeg(std::string("checkers/SquareLight") + l.name + "Pattern.jpg",
                            [look] { return WoodSquare(false, look); }));
    }
}

void AddDialogPictures(std::vector<Entry>& list) {
    list.push_back(Png("dialogs/IconComputer.png", ComputerIcon));
    list.push_back(Png("dialogs/IconDisk.png", DiskIcon));
    list.push_back(Png("dialogs/IconMemory.png", MemoryIcon));
    // Program is captured by value in each closure, so both programs get the same file names in
    // separate folders with their own pictures.
    for (Program program : {Program::Flipstone, Program::Hopstone}) {
        const std::string dir =
            std::string("dialogs/") + (program == Program::Flipstone ? "flipstone" : "hopstone");
        list.push_back(Png(dir + "/AboutImage.png", [program] { return AboutImage(program); }));
        list.push_back(Png(dir + "/AboutTitle.png", [program] { return AboutTitle(program); }));
        list.push_back(Png(dir + "/HumanWon.png", [program] { return HumanWonPicture(program); }));
        list.push_back(
            Png(dir + "/ComputerWon.png", [program] { return ComputerWonPicture(program); }));
        list.push_back(Png(dir + "/Finish.png", [program] { return FinishPicture(program); }));
    }
}

// synth is a plain function pointer, called only when the entry is written; Wave turns its samples
// into the bytes to save.
Entry Wav(std::string path, std::vector<double> (*synth)()) {
    return {std::move(path), [synth](const QString& file) { SaveBytes(Wave(synth()), file); }};
}

void AddWindowPictures(std::vector<Entry>& list) {
    for (Program program : {Program::Flipstone, Program::Hopstone}) {
        const std::string dir = program == Program::Flipstone ? "flipstone/" : "hopstone/";
        list.push_back(Png(dir + "ToolbarImages.png", ToolbarStrip));
        // The hot and disabled strips are recoloured from a freshly drawn normal strip, so a
        // change to ToolbarStrip reaches all three. Finish comes last so that fully transparent
        // pixels end up holding the key colour.
        list.push_back(
            Png(dir + "HotToolbarImages.png", [] { return Finish(Brighter(ToolbarStrip())); }));
        list.push_back(Png(dir + "DisabledToolbarImages.png",
                           [] { return Finish(Disabled(ToolbarStrip())); }));
        list.push_back(
            Png(dir + "PieceImages.png", [program] { return PieceImageStrip(program); }));
        list.push_back(Png(dir + "ThinkIcons.png", [program] { return ThinkFrames(program); }));
        list.push_back(Png(dir + "PauseGlyph.png", PauseGlyph));
        list.push_back(Png(dir + "ResumeGlyph.png", ResumeGlyph));
    }
    list.push_back(Wav("flipstone/MOVE.wav", MoveSound));
    list.push_back(Wav("flipstone/NULL_MOVE.wav", NullMoveSound));
    list.push_back(Wav("hopstone/SIMPLE_MOVE.wav", SimpleMoveSound));
    list.push_back(Wav("hopstone/ATTACK_MOVE.wav", AttackMoveSound));
    list.push_back(Wav("hopstone/PROMOTE.wav", PromoteSound));
}

} // namespace

const std::vector<Entry>& Catalogue() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Initialising a local static is thread-safe in C++.
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list;
        AddPieces(list);
        AddPatterns(list);
        AddDialogPictures(list);
        AddWindowPictures(list);
        return list;
    }();
    return entries;
}

} // namespace pictures
