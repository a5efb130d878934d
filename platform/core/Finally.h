#pragma once
// try ... finally: runs body, then final, also when body raises; body's exception goes on.
// Not a destructor, because final steps such as EndUpdate raise events, and those may throw.
#include <type_traits>

// Returns what body returns.
template <typename Body, typename Final> decltype(auto) WithFinally(Body&& body, Final&& final) {
    using Result = std::invoke_result_t<Body&>;
    if constexpr (std::is_void_v<Result>) {
        try {
            body();
        } catch (...) {
            final();
            throw;
        }
        final();
    } else {
        Result result = [&]() -> Result {
            try {
                return body();
            } catch (...) {
                final();
                throw;
            }
        }();
        final();
        return result;
    }
}
