#pragma once
// The board control's private window messages. The two programs number them differently
// from GBM_BOARDCHANGE on; which program a control belongs to is fixed by the game control.
#include <cstdint>

enum class TGameProgram { Flipstone, Hopstone };

// Posted by the worker threads; the same in both programs (WM_USER + 1 on).
constexpr uint32_t GBM_THINKBEGIN = 1025;
constexpr uint32_t GBM_THINKEND = 1026;
constexpr uint32_t GBM_ANIMATEBEGIN = 1027;
constexpr uint32_t GBM_ANIMATEEND = 1028;
constexpr uint32_t GBM_STARTTHINKING = 1029;

// The program-dependent numbers; 0 marks a message the program does not have.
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
};

constexpr TBoardMessages HopstoneMessages{GBM_THINKBEGIN,
                                          GBM_THINKEND,
                                          GBM_ANIMATEBEGIN,
                                          GBM_ANIMATEEND,
                                          GBM_STARTTHINKING,
                                          /*GotoHistory*/ 1030,
                                          /*BoardChange*/ 1031,
                                          /*TurnChange*/ 1032,
                                          /*HistoryChange*/ 1033,
                                          /*SelectionChange*/ 1034,
                                          /*BoardModeChange*/ 1035,
                                          /*PauseStateChange*/ 1036,
                                          /*PlayingStateChange*/ 1037,
                                          /*GameEnded*/ 1038,
                                          /*PaintSquare*/ 0};

constexpr TBoardMessages FlipstoneMessages{GBM_THINKBEGIN,
                                           GBM_THINKEND,
                                           GBM_ANIMATEBEGIN,
                                           GBM_ANIMATEEND,
                                           GBM_STARTTHINKING,
                                           /*GotoHistory*/ 0,
                                           /*BoardChange*/ 1030,
                                           /*TurnChange*/ 1031,
                                           /*HistoryChange*/ 1032,
                                           /*SelectionChange*/ 1033,
                                           /*BoardModeChange*/ 1034,
                                           /*PauseStateChange*/ 1035,
                                           /*PlayingStateChange*/ 1036,
                                           /*GameEnded*/ 1037,
                                           /*PaintSquare*/ 1038};

constexpr const TBoardMessages& BoardMessagesOf(TGameProgram program) {
    return program == TGameProgram::Hopstone ? HopstoneMessages : FlipstoneMessages;
}
