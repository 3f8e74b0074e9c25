#pragma once
// Tables of player-visible names need the text as a plain pointer with static
// storage. `"..."_cp866z` converts like `"..."_cp866` and gives the address of
// one shared, compile-time copy of the CP866 bytes (zero-terminated).
#include "shell/cp866.h"

template <cp866_detail::utf8_literal S>
inline constexpr auto cp866_static_copy = operator""_cp866<S>();

template <cp866_detail::utf8_literal S>
consteval const char* operator""_cp866z() {
    return cp866_static_copy<S>.bytes;
}
