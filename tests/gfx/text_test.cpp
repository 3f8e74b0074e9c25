// Text drawing and measuring in the built-in fonts, in both pixel formats.
#include "blit_fixture.h"
#include "gfx/fonts.h"
#include "gfx/sprite.h"
#include "base/cp866.h"
#include "support/picture_builder.h"

namespace {

glyph_font* const fonts[] = {&font_brown, &font_white, &font_green};

i32 glyph_width(const glyph_font* f, char ch) {
    return font_glyph(f, static_cast<u8>(ch) - f->first)->width;
}

class text_draw : public blit_test {
public:
    void SetUp() override {
        blit_test::SetUp();
        if (rgb565())
            for (glyph_font* f : fonts) font_to_565(f);
    }
    void TearDown() override {
        if (rgb565())
            for (glyph_font* f : fonts) picture_builder::font_back_to_555(f);
        blit_test::TearDown();
    }

    // The reference: each glyph decoded and put at its pen position.
    void reference_text(const glyph_font* f, i32 x, i32 y, const char* text) {
        i32 pen = x;
        for (const char* c = text; *c; ++c) {
            const u8 ch = static_cast<u8>(*c);
            const rle_sprite16* g = ch >= f->first ? font_glyph(f, ch - f->first) : nullptr;
            if (g == nullptr) {
                pen += f->blank;
                continue;
            }
            picture_builder::reference_draw(expected.data(), picture_builder::decode(sprite_bytes(g), 2), pen, y,
                                            [](int v, u16) { return v; });
            pen += g->width;
        }
    }
};

}  // namespace

TEST_P(text_draw, blanks_empty_strings_and_characters_without_glyphs_advance_without_drawing) {
    struct blank_case {
        const char* text;
        i32 width;
    };
    const blank_case cases[] = {
        {"", 0},
        {"   ", 12},
        {"\xF2", 4},                   // Є: no glyph in any font
        {"\xFE\xFF\x7F\x01\x1F", 20},  // beyond the slots, 127, below the first slot
    };
    for (const glyph_font* f : fonts)
        for (const blank_case& c : cases) {
            EXPECT_EQ(text_width(f, c.text), c.width) << c.text;
            draw_text(frame.data(), f, 300, 300, c.text);
        }
    EXPECT_TRUE(frames_match("blank_text"));
}

TEST_P(text_draw, the_pen_advances_by_each_glyph_width_and_the_text_draws_at_its_pen) {
    static constexpr auto line = "Хедран: Ab, ё 1234!"_cp866;
    const char* text = line.c_str();
    for (const glyph_font* f : fonts) {
        i32 width = 0;
        for (const char* c = text; *c; ++c) {
            const rle_sprite16* g = font_glyph(f, static_cast<u8>(*c) - f->first);
            width += g == nullptr ? 4 : g->width;
        }
        EXPECT_EQ(text_width(f, text), width);
        draw_text(frame.data(), f, 100, 200, text);
        reference_text(f, 100, 200, text);
    }
    EXPECT_TRUE(frames_match("text_line"));
}

// A glyph across the clip's right edge is drawn up to it; the glyphs beyond
// draw nothing. Text over the left and top edges is cut the same way.
TEST_P(text_draw, text_is_clipped_glyph_by_glyph) {
    static constexpr auto line = "ЖЖЖЖ"_cp866;
    const char* text = line.c_str();
    const i32 w = glyph_width(&font_white, text[0]);
    set_clip(0, 0, 500 + w + w / 2, 767);
    draw_text(frame.data(), &font_white, 500, 400, text);
    reference_text(&font_white, 500, 400, text);
    set_clip(0, 0, 1023, 767);
    draw_text(frame.data(), &font_green, -w - 3, -5, text);
    reference_text(&font_green, -w - 3, -5, text);
    EXPECT_TRUE(frames_match("text_clip"));
}

// A font record of its own: slots for 'A' to 'C' only, 'B' empty.
TEST_P(text_draw, a_font_draws_only_the_characters_of_its_slots) {
    glyph_font f{'A', 3, 7, {}};
    f.glyph[0] = font_white.glyph['A' - 32];
    f.glyph[2] = font_white.glyph['C' - 32];
    const i32 a = glyph_width(&font_white, 'A'), c = glyph_width(&font_white, 'C');
    EXPECT_EQ(text_width(&f, "ABCD@"), a + 7 + c + 7 + 7);
    draw_text(frame.data(), &f, 10, 10, "ABCD@");
    reference_text(&f, 10, 10, "ABCD@");
    EXPECT_TRUE(frames_match("own_font"));
    // An offset that names nothing in the glyph store reads as no glyph.
    f.glyph[0] = font_glyph_store_size + 100;
    EXPECT_EQ(text_width(&f, "A"), 7);
}

BLIT_FORMATS(text_draw);
