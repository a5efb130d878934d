#pragma once
// A wait on the GUI thread that keeps the thread's events flowing.
#include <cstdint>

#include "platform/core/Event.h"

// Waits until event is signalled (WAIT_OBJECT_0), timeoutMs passes (WAIT_TIMEOUT) or the
// application is asked to quit (WAIT_FAILED; the quit request still ends the main loop).
// With ignoreInput, keyboard, mouse and wheel input that arrives meanwhile is dropped.
// GUI thread only; the event may be signalled from any thread.
uint32_t WaitPumpingMessages(TEvent& event, uint32_t timeoutMs, bool ignoreInput);
