#pragma once
// A copy of a few characters, for the texts of numbers and fields that are written by the
// million: a call of memcpy with a length known only at run time costs more than the copy.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace hygro {

// Copies 0 to 16 characters between places that do not overlap, in at most four moves; neither
// place is touched beyond its `n` characters.
inline void CopyShort(char* to, const char* from, std::size_t n) {
    const auto move = [&](std::size_t at, auto word) {
        std::memcpy(&word, from + at, sizeof word);
        std::memcpy(to + at, &word, sizeof word);
    };
    if (n >= 8) {
        move(0, std::uint64_t{});
        move(n - 8, std::uint64_t{});
    } else if (n >= 4) {
        move(0, std::uint32_t{});
        move(n - 4, std::uint32_t{});
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

}  // namespace hygro
