// Arbitrary bytes as a history stream, loaded with each game's position class. A damaged
// stream must raise one of the system's exceptions and leave the history as it was; a stream
// that loads must write back to the same bytes and load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/GameHistory.h"
#include "fuzz/FuzzGames.h"
#include "platform/core/Stream.h"

namespace {

std::vector<uint8_t> Image(TGameHistory& history) {
    TMemoryStream stream;
    history.SaveToStream(stream);
    return stream.Bytes();
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& game : FuzzGames()) {
        TGameHistory history(game.BoardClass);
        const std::vector<uint8_t> before = Image(history);
        TMemoryStream input;
        input.Assign(std::vector<uint8_t>(data, data + size));
        try {
            history.LoadFromStream(input);
        } catch (const Exception&) {
            Check(Image(history) == before);
            continue;
        }
        // What was read is exactly what is written back, and it loads again.
        const std::vector<uint8_t> written = Image(history);
        Check(written.size() == static_cast<size_t>(input.Position()));
        Check(std::memcmp(written.data(), data, written.size()) == 0);
        TGameHistory again(game.BoardClass);
        TMemoryStream copy;
        copy.Assign(written);
        again.LoadFromStream(copy);
        Check(Image(again) == written);

        // The control shows the record at Current - 1 and numbers the moves.
        auto board = game.BoardClass.Create();
        if (history.Current() > 0)
            history[history.Current() - 1].AssignTo(*board);
        for (TPlayer player : {plFirst, plSecond}) {
            (void)history.MoveNumber(player);
            (void)history.IndexOfMove(player, 1 + history.Count() / 2);
            (void)history.PlayerTime(player, history.Count());
        }
        (void)board->GetGameState();
    }
    return 0;
}
