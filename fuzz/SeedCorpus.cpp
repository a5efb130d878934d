// Writes valid histories of every fuzzed game into the folder given, as the fuzzer's seeds.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/GameHistory.h"
#include "fuzz/FuzzGames.h"
#include "platform/core/Stream.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // A fixed start value and one generator running through all games make each run write the same
    // histories.
    uint32_t seed = 1;
    for (const auto& game : FuzzGames()) {
        for (int moves : {0, 1, 2, 5, 12}) {
            TGameHistory history(game.BoardClass);
            history.InitialBoard().Reset();
            auto board = game.BoardClass.Create();
            // The moves are played on a separate board, so the history's initial board stays at
            // the start position.
            board->Assign(history.InitialBoard());
            for (int k = 0; k < moves; ++k) {
                const int count = board->GetMoveCount();
                // A game that ends early leaves fewer records than its file name says.
                if (count == 0)
                    break;
                // Unsigned arithmetic wraps by definition; the choice below uses the high bits, as
                // the low bits of such a generator repeat quickly.
                seed = seed * 1103515245u + 12345u;
                board->MakeMove(static_cast<int>((seed >> 16) % static_cast<uint32_t>(count)));
                auto record = std::make_unique<TGameHistoryRec>();
                record->Assign(*board);
                record->SetPath({k % 64, (k * 9 + 1) % 64});
                record->Time = 1000u * static_cast<uint32_t>(k);
                record->TurnEnded = k % 3 != 1;
                history.AddMove(std::move(record));
            }
            // Puts the current place inside the history: 5 records give 2 + 1 = 3, and 12 give 6.
            history.SetCurrent(history.Count() / 2 + (moves % 2));
            history.SetFinished(moves == 12);
            TMemoryStream stream;
            history.SaveToStream(stream);
            const std::string name = folder + "/" + game.Name + "-" + std::to_string(moves);
            TFileStream file(name, TFileMode::fmCreate);
            file.WriteBuffer(stream.Memory(), stream.Size());
            file.Flush();
        }
    }
    return 0;
}
