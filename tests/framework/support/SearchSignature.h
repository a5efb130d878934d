#pragma once
// A search's signature: the nodes it made, the move it chose, that move's score and a hash of
// the whole position table afterwards. A faster search must leave every one of them as it
// was; the games' signature tests hold them for a fixed set of searches.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <span>

#include <gtest/gtest.h>

#include "framework/GameBoard.h"
#include "framework/PositionTable.h"
#include "platform/core/TickSource.h"

struct TSearchSignature {
    uint64_t Nodes = 0;
    int Move = -1;
    int Score = 0;
    uint64_t TableHash = 0;

    friend bool operator==(const TSearchSignature&, const TSearchSignature&) = default;
    // As a row of the tests' tables, so that a deliberate change can be pasted back.
    friend std::ostream& operator<<(std::ostream& out, const TSearchSignature& s) {
        return out << s.Nodes << "u, " << s.Move << ", " << s.Score << ", 0x" << std::hex
                   << s.TableHash << "ull" << std::dec;
    }
};

// FNV-1a over the table's bytes, eight at a time.
inline uint64_t TableHash(const TPositionTable& table) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.Entries());
    const size_t size = size_t{table.Count()} * sizeof(TPositionEntry);
    uint64_t hash = 0xCBF29CE484222325ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
    }
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

// Searches root from an empty table with ties kept by the first move found. Score is the
// chosen child's exact value as the table holds it, negated; 0 when a later store took its
// slot.
inline TSearchSignature SearchSignature(TGameBoard& root, int depth, uint32_t maxMemory) {
    TPositionTable& table = root.GetPositionTable();
    table.SetCount(1); // the search's own count then comes as a fresh, empty block
    SetTickSource([] { return 0u; });
    TSearchSignature s;
    s.Move = root.FindBestMove(depth, maxMemory, nullptr);
    SetTickSource(nullptr);
    s.Nodes = root.SearchNodes();
    if (s.Move >= 0) {
        auto child = root.Create();
        child->CopyAndPlay(root, s.Move);
        const TPositionEntry& entry = table.EntryOf(child->GetHashKey());
        const auto key = static_cast<uint64_t>(child->GetHashKey());
        if (entry.KeyLo == static_cast<uint32_t>(key) && entry.KeyHi == key >> 32)
            s.Score = -entry.Value;
    }
    s.TableHash = TableHash(table);
    return s;
}

constexpr uint32_t SignatureMB = 1048576;
// The programs' default memory limit: a tenth of 4 GB.
constexpr uint32_t SignatureDefaultMemory = 429496730;

struct TSignatureCase {
    const char* Text; // the board's text form; nullptr for the start position
    TPlayer Turn;
    int Depth;
    uint32_t Memory;
    TSearchSignature Expected;
};

// Every search of cases, its nodes and the table it leaves are exactly those of the search
// as first built: a change that speeds it up must not change what it does.
inline void ExpectSignatures(TGameBoard& board, std::span<const TSignatureCase> cases) {
    for (const TSignatureCase& c : cases) {
        board.Reset();
        if (c.Text)
            board.SetAsText(c.Text);
        board.SetTurn(c.Turn);
        EXPECT_EQ(SearchSignature(board, c.Depth, c.Memory), c.Expected)
            << "depth " << c.Depth << ", " << c.Memory << " bytes, turn " << int{c.Turn} << ": "
            << (c.Text ? c.Text : "start");
    }
}
