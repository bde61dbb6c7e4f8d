/*
 * Copies integers with memcpy, so p may have any alignment, and swaps bytes only when the wanted
 * order differs from the host's.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Loads and stores of FIT integers in either byte order, without alignment demands.
namespace tw::fit::bytes {

template <typename T> T swapped(T v) {
    // A one-byte T would take the 64-bit branch and come out as 0, so load and store skip the call
    // for it.
    if constexpr (sizeof(T) == 2)
        return static_cast<T>(__builtin_bswap16(v));
    else if constexpr (sizeof(T) == 4)
        return static_cast<T>(__builtin_bswap32(v));
    else
        return static_cast<T>(__builtin_bswap64(v));
}

template <typename T> T load(const std::uint8_t *p, bool bigEndian) {
    T v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (sizeof(T) > 1) {
        if (bigEndian != (std::endian::native == std::endian::big))
            v = swapped(v);
    }
    return v;
}

template <typename T> void store(std::uint8_t *p, T v, bool bigEndian) {
    if constexpr (sizeof(T) > 1) {
        if (bigEndian != (std::endian::native == std::endian::big))
            v = swapped(v);
    }
    std::memcpy(p, &v, sizeof v);
}

} // namespace tw::fit::bytes
