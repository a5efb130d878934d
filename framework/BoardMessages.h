#pragma once
// The board control's private window messages. The worker threads' numbers are fixed; the
// others each game control numbers its own way (TBoardBehaviour).
#include <cstdint>

// Posted by the worker threads; the same for every control (WM_USER + 1 on).
constexpr uint32_t GBM_THINKBEGIN = 1025;
constexpr uint32_t GBM_THINKEND = 1026;
constexpr uint32_t GBM_ANIMATEBEGIN = 1027;
constexpr uint32_t GBM_ANIMATEEND = 1028;
constexpr uint32_t GBM_STARTTHINKING = 1029;

// The numbers one control uses; 0 marks a message the control does not have.
struct TBoardMessages {
    uint32_t ThinkBegin = GBM_THINKBEGIN;
    uint32_t ThinkEnd = GBM_THINKEND;
    uint32_t AnimateBegin = GBM_ANIMATEBEGIN;
    uint32_t AnimateEnd = GBM_ANIMATEEND;
    uint32_t StartThinking = GBM_STARTTHINKING;
    uint32_t GotoHistory;
    uint32_t BoardChange;
    uint32_t TurnChange;
    uint32_t HistoryChange;
    uint32_t SelectionChange;
    uint32_t BoardModeChange;
    uint32_t PauseStateChange;
    uint32_t PlayingStateChange;
    uint32_t GameEnded;
    uint32_t PaintSquare;

    bool operator==(const TBoardMessages&) const = default;
};
