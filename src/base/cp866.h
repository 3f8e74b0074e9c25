#pragma once
// Everything the player reads is code page 866. Source files hold the texts as
// UTF-8; `"..."_cp866` converts them while compiling, so the program only ever
// holds the exact CP866 bytes. A character outside the code page is a compile
// error, not a question mark at run time.
#include <cstddef>

namespace cp866_detail {

template <std::size_t N>
struct utf8_literal {
    char data[N]{};
    consteval utf8_literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) data[i] = text[i];
    }
};

consteval unsigned char map_code_point(unsigned cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    if (cp >= 0x410 && cp <= 0x43F) return static_cast<unsigned char>(0x80 + cp - 0x410);
    if (cp >= 0x440 && cp <= 0x44F) return static_cast<unsigned char>(0xE0 + cp - 0x440);
    switch (cp) {
    case 0x401: return 0xF0;  // Ё
    case 0x451: return 0xF1;  // ё
    case 0x404: return 0xF2;  // Є
    case 0x454: return 0xF3;  // є
    case 0x407: return 0xF4;  // Ї
    case 0x457: return 0xF5;  // ї
    case 0x40E: return 0xF6;  // Ў
    case 0x45E: return 0xF7;  // ў
    case 0xB0: return 0xF8;   // °
    case 0x2219: return 0xF9; // ∙
    case 0xB7: return 0xFA;   // ·
    case 0x221A: return 0xFB; // √
    case 0x2116: return 0xFC; // №
    case 0xA4: return 0xFD;   // ¤
    case 0x25A0: return 0xFE; // ■
    case 0xA0: return 0xFF;   // no-break space
    default: break;
    }
    throw "character not in code page 866";
}

}  // namespace cp866_detail

// A converted text: the CP866 bytes followed by at least one zero byte.
template <std::size_t N>
struct cp866_text {
    char bytes[N]{};
    std::size_t length = 0;
    constexpr const char* c_str() const { return bytes; }
    constexpr operator const char*() const { return bytes; }
};

template <cp866_detail::utf8_literal S>
consteval auto operator""_cp866() {
    constexpr std::size_t n = sizeof(S.data);
    cp866_text<n> out{};
    std::size_t i = 0;
    while (i + 1 < n) {
        const unsigned char b = static_cast<unsigned char>(S.data[i]);
        unsigned cp = 0;
        std::size_t extra = 0;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
        else throw "unsupported UTF-8 sequence";
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(S.data[i + k]);
            if ((c & 0xC0) != 0x80) throw "broken UTF-8 sequence";
            cp = (cp << 6) | (c & 0x3F);
        }
        out.bytes[out.length++] = static_cast<char>(cp866_detail::map_code_point(cp));
        i += extra + 1;
    }
    return out;
}

// Tables of player-visible names need the text as a plain pointer with static
// storage. `"..."_cp866z` converts like `"..."_cp866` and gives the address of
// one shared, compile-time copy of the CP866 bytes (zero-terminated).
template <cp866_detail::utf8_literal S>
inline constexpr auto cp866_static_copy = operator""_cp866<S>();

template <cp866_detail::utf8_literal S>
consteval const char* operator""_cp866z() {
    return cp866_static_copy<S>.bytes;
}
