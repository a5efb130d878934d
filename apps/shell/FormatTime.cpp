#include "apps/shell/FormatTime.h"

#include <cstdio>

std::string FormatTime(uint32_t milliseconds, bool withHours) {
    // Unsigned 32-bit on purpose: the tick counter wraps the same way.
    uint32_t s = (milliseconds + 500u) / 1000u;
    uint32_t m = s / 60u;
    s %= 60u;
    char text[32];
    if (withHours) {
        const uint32_t h = m / 60u;
        m %= 60u;
        std::snprintf(text, sizeof text, "%u:%2.2u:%2.2u", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%2.2u:%2.2u", m, s);
    }
    return text;
}
