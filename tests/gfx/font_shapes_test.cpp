// The shapes of the built-in fonts' Cyrillic letters: each letter must read
// as itself and not as its neighbour.
#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <utility>

#include "base/cp866.h"
#include "gfx/fonts.h"
#include "gfx/picture.h"
#include "support/picture_builder.h"

namespace {

using pixel_set = std::set<std::pair<int, int>>;

const glyph_font* const fonts[] = {&font_brown, &font_white, &font_green};

// The letter's ink: the glyph's pixels that are neither clear nor the dark
// outline around them.
pixel_set ink_of(const glyph_font* font, u8 code) {
    pixel_set ink;
    const rle_sprite16* glyph = font_glyph(font, code - font->first);
    if (glyph == nullptr) return ink;
    const picture_builder::grid g = picture_builder::decode(reinterpret_cast<const u8*>(glyph), 2);
    for (int y = 0; y < static_cast<int>(g.size()); ++y)
        for (int x = 0; x < static_cast<int>(g[y].size()); ++x) {
            const int v = g[y][x];
            const bool bright = v != picture_builder::clear && ((v & 0x1F) > 4 || ((v >> 5) & 0x1F) > 4 ||
                                                                ((v >> 10) & 0x1F) > 4);
            if (bright) ink.insert({x, y});
        }
    return ink;
}

// Pixels inked in one glyph and not in the other.
int ink_difference(const pixel_set& ia, const pixel_set& ib) {
    int n = 0;
    for (const auto& p : ia) n += ib.count(p) == 0 ? 1 : 0;
    for (const auto& p : ib) n += ia.count(p) == 0 ? 1 : 0;
    return n;
}

// The 66 letters А-я, Ё and ё, by their code page 866 codes.
std::vector<u8> cyrillic_codes() {
    std::vector<u8> codes;
    for (int c = 0x80; c <= 0xAF; ++c) codes.push_back(static_cast<u8>(c));
    for (int c = 0xE0; c <= 0xF1; ++c) codes.push_back(static_cast<u8>(c));
    return codes;
}

}  // namespace

// The bold shapes once gave the small m the small n's bar ("Анинация воды")
// and the small reversed e the small ze's notch; such pairs must now differ
// by more than a stray pixel.
TEST(font_shapes, letters_that_read_alike_are_told_apart) {
    static constexpr auto em = "м"_cp866, en = "н"_cp866, ze = "з"_cp866, e = "э"_cp866;
    const std::pair<u8, u8> alike[] = {
        {static_cast<u8>(em.bytes[0]), static_cast<u8>(en.bytes[0])},
        {static_cast<u8>(ze.bytes[0]), static_cast<u8>(e.bytes[0])},
    };
    for (const glyph_font* font : fonts)
        for (const auto& [a, b] : alike)
            EXPECT_GE(ink_difference(ink_of(font, a), ink_of(font, b)), 3) << int(a) << " " << int(b);
}

TEST(font_shapes, every_cyrillic_letter_has_a_glyph_of_its_own) {
    const std::vector<u8> codes = cyrillic_codes();
    for (const glyph_font* font : fonts) {
        std::vector<pixel_set> inks;
        for (const u8 code : codes) inks.push_back(ink_of(font, code));
        for (std::size_t i = 0; i < codes.size(); ++i) {
            ASSERT_FALSE(inks[i].empty()) << int(codes[i]);
            for (std::size_t j = i + 1; j < codes.size(); ++j)
                EXPECT_GE(ink_difference(inks[i], inks[j]), 2) << int(codes[i]) << " " << int(codes[j]);
        }
    }
}
