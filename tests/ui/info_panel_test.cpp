// The info panel pages drawn into the frame: the dialogue page's wrapped
// lines and the answer rectangles the hit test reads, the journal's entries
// and their scrolling, the character sheet's values, options and hints, the
// message box and the tiled backdrop.
#include "ui/info_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/interface_pictures.h"
#include "data/settings.h"
#include "data/world_database.h"
#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "gfx/frame_buffer.h"
#include "gfx/picture_store.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "script/script_data.h"
#include "base/cp866.h"
#include "shell/input.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/frame.h"
#include "ui/game_screen.h"
#include "ui/item_legends.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/status_line.h"
#include "ui/word_wrap.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"
#include "world/locations.h"

namespace {

using panel_fixture::member;
using panel_fixture::own_palette;

// Each wrapped line moves y down by this many rows, so a second line starts 15 rows below the
// first, at 60 after 45. stands_at and the legend check compare exactly this many rows.
constexpr i32 band_height = 15;  // a wrapped line's rows

// The fixture gives the panel code a private 1024 by 768 frame of 16-bit pixels, cleared to zero,
// and resets the shared interface state. The helpers below then judge what landed in that frame.
class InfoPanel : public panel_fixture::game_screen {
protected:
    // Zero counts as no ink, so rows_empty and stands_at treat any nonzero pixel as drawn.
    std::vector<u16> frame = std::vector<u16>(screen_pixels, 0);
    // This is the next free offset in text_pool. It starts at 1, so no text begins at offset 0.
    u32 pool_fill = 1;

    void SetUp() override {
        game_screen::SetUp();
        // Drawing goes through frame_pixels, so it must point at this vector before any draw.
        // TearDown nulls it because the vector dies with the fixture.
        frame_pixels = frame.data();
        // A width of 1024 matches the row stride that at, rows_empty and stands_at use (row * 1024
        // + col).
        set_surface_width(1024);
        set_clip(0, 0, 1023, 767);
        panel_fixture::make_party(0, 2);
        current_unit = hero;
        // A nonzero fade_level keeps the dialogue page from drawing at all, as
        // NothingIsDrawnWhileTheMapAreaFades shows.
        fade_level = fade_step = 0;
        panel_backdrop = 0;
        journal_scroll = 0;
        mouse_held = mouse_clicks = 0;
        // 0xFFFFFFFF means no code is hovered or pressed. The dialogue rows use the same value for
        // "nothing pressed".
        hover_code = pressed_code = 0xFFFFFFFFu;
        message_box_shown = 0;
        answer_count = 0;
        reputation = 150;  // a title to show
        // Every quest state is cleared and given no text, so the journal lists only what a test
        // sets through known.
        for (quest_state& state : quest_states) state = {0, 0, script_none};
    }
    // These globals outlive the fixture, so each one is put back before the base class tears down.
    void TearDown() override {
        frame_pixels = nullptr;
        reputation = 0;
        panel_backdrop = 0;
        message_box_shown = 0;
        game_screen::TearDown();
    }

    // Text number n of the script reads `bytes`.
    void put_text(i32 n, const std::string& bytes) {
        // Text n points at offset pool_fill. The bytes are copied with their terminating zero, and
        // pool_fill moves past them: the first put_text of "Yes" fills offsets 1 to 4, and the
        // next text starts at 5.
        text_table[n] = {0, pool_fill};
        std::memcpy(text_pool + pool_fill, bytes.c_str(), bytes.size() + 1);
        pool_fill += static_cast<u32>(bytes.size()) + 1;
    }

    // The lines the word wrap makes of the text.
    static std::vector<std::string> wrapped(const char* text, i32 width) {
        // queue_wrapped_text only queues draw entries. Emptying the lists before and after means
        // texts() returns just this text's lines, and nothing leaks into a later draw.
        empty_draw_lists();
        i32 y = 0;
        // The call advances y, but only the queued line texts are kept.
        queue_wrapped_text(text, &font_white, 0, &y, width, 0);
        std::vector<std::string> lines = panel_fixture::texts();
        empty_draw_lists();
        return lines;
    }

    // Exactly the text in that font stands with its top-left at (x, y): its
    // band in the frame is what drawing it alone on black gives.
    ::testing::AssertionResult stands_at(const glyph_font* font, i32 x, i32 y, const std::string& text) const {
        // The same text is drawn alone onto a black screen, and every pixel in its band is
        // compared with the frame. A mismatch names the first differing pixel and both values.
        std::vector<u16> alone(screen_pixels, 0);
        // The panel's drawing may have left a narrower clip, which would cut the reference
        // drawing, so the clip is reset first.
        set_clip(0, 0, 1023, 767);
        draw_text(alone.data(), font, x, y, text.c_str());
        // Only columns up to the font's measured width are compared, so ink further right belongs
        // to other text and is not checked here.
        const i32 right = x + text_width(font, text.c_str());
        i32 ink = 0;
        for (i32 row = y; row < y + band_height; ++row)
            for (i32 col = x; col < right; ++col) {
                const std::size_t at = static_cast<std::size_t>(row) * 1024 + col;
                ink += alone[at] != 0;
                if (frame[at] != alone[at])
                    return ::testing::AssertionFailure() << "\"" << text << "\" differs at (" << col << ", " << row
                                                         << "): " << frame[at] << " for " << alone[at];
            }
        // Without this check, a text that draws nothing would pass against an empty frame.
        if (ink == 0) return ::testing::AssertionFailure() << "\"" << text << "\" has no ink";
        return ::testing::AssertionSuccess();
    }

    // Both corners are inclusive: (0, 708, 1023, 767) covers the bottom 60 rows.
    bool rows_empty(i32 x0, i32 y0, i32 x1, i32 y1) const {
        for (i32 row = y0; row <= y1; ++row)
            for (i32 col = x0; col <= x1; ++col)
                if (frame[static_cast<std::size_t>(row) * 1024 + col] != 0) return false;
        return true;
    }

    // Pixels are read row by row, with a stride of 1024.
    u16 at(i32 x, i32 y) const { return frame[static_cast<std::size_t>(y) * 1024 + x]; }
    // The expected frame value for a picture is the entry at index image modulo 256 of that
    // picture's own palette; image 201, for example, reads colour[201].
    static u16 colour_of(i32 image) { return own_palette(image)->colour[image % 256]; }

    // 1024 x 768 gives 786432 pixels, which is also the mismatch distance that means "no pixel
    // differs".
    static constexpr std::size_t screen_pixels = 1024 * 768;
};

// ---------------------------------------------------------------- dialogue

std::string words(i32 n) {
    // n copies of WWW joined by single spaces: words(3) gives "WWW WWW WWW".
    std::string text;
    for (i32 k = 0; k < n; ++k) text += k ? " WWW" : "WWW";
    return text;
}

// Words enough for about one and a half lines of the page.
std::string two_lines() { return words(790 / text_width(&font_white, "WWW ") * 3 / 2); }

// The page shows text 1 as the spoken line in dialogue_lines[0] and three answers in
// dialogue_lines[1] to [3].
class DialoguePage : public InfoPanel {
protected:
    // The line and the long answer are each about one and a half lines long, so each wraps into
    // exactly two lines at width 790. The first test asserts this.
    const std::string line = two_lines(), short_answer = "Yes", long_answer = two_lines();
    void SetUp() override {
        InfoPanel::SetUp();
        put_text(1, line);
        put_text(2, short_answer);
        put_text(3, long_answer);
        dialogue_lines[0].text = 1;
        answer_count = 3;
        // Answers 1 and 3 get text 2 ("Yes") and answer 2 gets text 3, so the answers run short,
        // long, short.
        for (i32 k = 1; k <= 3; ++k) dialogue_lines[k].text = k == 2 ? 3 : 2;
    }
};

TEST_F(DialoguePage, TheLineAndTheAnswersAreWrappedAndTheirRectanglesKept) {
    const std::vector<std::string> line_lines = wrapped(line.c_str(), 790);
    const std::vector<std::string> answer_lines = wrapped(long_answer.c_str(), 790);
    ASSERT_EQ(line_lines.size(), 2u);
    ASSERT_EQ(answer_lines.size(), 2u);
    draw_info_panel(page_dialogue);

    struct slot_place {
        i32 top, bottom;
    };
    // The line: two lines from y 45, then 6 rows. Each answer: its lines,
    // then 11 rows; the next answer starts 5 rows below the last line.
    const slot_place places[] = {{45, 45 + 30 + 6}, {252, 252 + 15 + 11}, {272, 272 + 30 + 11}, {307, 307 + 15 + 11}};
    for (i32 k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Every rectangle spans the wrap width, since 975 = 185 + 790.
        EXPECT_EQ(dialogue_lines[k].left, 185);
        EXPECT_EQ(dialogue_lines[k].right, 975);
        EXPECT_EQ(dialogue_lines[k].top, places[k].top);
        EXPECT_EQ(dialogue_lines[k].bottom, places[k].bottom);
    }
    EXPECT_TRUE(stands_at(&font_white, 185, 45, line_lines[0]));
    EXPECT_TRUE(stands_at(&font_white, 185, 60, line_lines[1]));
    EXPECT_TRUE(stands_at(&font_white, 185, 252, short_answer));
    EXPECT_TRUE(stands_at(&font_white, 185, 272, answer_lines[0]));
    EXPECT_TRUE(stands_at(&font_white, 185, 287, answer_lines[1]));
    EXPECT_TRUE(stands_at(&font_white, 185, 307, short_answer));
    // This is the top-left pixel of the page picture, at column 140.
    EXPECT_EQ(at(140, 0), colour_of(1));    // the page
    EXPECT_EQ(at(140, 187), colour_of(0));  // its second picture
}

TEST_F(DialoguePage, TheAnswerUnderThePointerIsGreenUnlessTheButtonWentDownElsewhere) {
    struct row {
        const char* name;
        u32 hover, pressed;
        u32 held;
        bool green;
    };
    // A hit code ORs answer_hit_kind with the answer's number shifted left 8 bits. on_third names
    // answer 3 and on_first names answer 1.
    const u32 on_third = answer_hit_kind | 3 << 8, on_first = answer_hit_kind | 1 << 8;
    const row rows[] = {
        {"under the pointer", on_third, 0xFFFFFFFFu, 0, true},
        {"pressed on it and held", on_third, on_third, 1, true},
        {"pressed on another answer and held", on_third, on_first, 1, false},
        {"pressed elsewhere, let go", on_third, on_first, 0, true},
        {"the pointer elsewhere", 0x00, 0xFFFFFFFFu, 0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The frame is cleared for each row, so stands_at sees only this row's drawing.
        std::fill(frame.begin(), frame.end(), 0);
        hover_code = r.hover;
        pressed_code = r.pressed;
        mouse_held = r.held;
        draw_info_panel(page_dialogue);
        // Only the hovered answer 3 changes colour. Answer 1 at 252 stays white in every row, even
        // when the button went down on it.
        EXPECT_TRUE(stands_at(r.green ? &font_green : &font_white, 185, 307, short_answer));
        EXPECT_TRUE(stands_at(&font_white, 185, 252, short_answer));
    }
}

TEST_F(DialoguePage, NothingIsDrawnWhileTheMapAreaFades) {
    fade_level = 4;
    // If the draw had laid out the rectangles again, this marker value would be overwritten.
    dialogue_lines[1].top = -7;
    draw_info_panel(page_dialogue);
    EXPECT_TRUE(rows_empty(0, 0, 1023, 767));
    EXPECT_EQ(dialogue_lines[1].top, -7);
}

// ---------------------------------------------------------------- journal

class Journal : public InfoPanel {
protected:
    // Text 10 + n for state n.
    void known(i32 n, const std::string& text, bool set = true) {
        // State n is given text 10 + n, plus the set flag or zero.
        put_text(10 + n, text);
        quest_states[n] = {static_cast<u8>(set ? quest_state_set : 0), 0, static_cast<u16>(10 + n)};
    }
};

TEST_F(Journal, TheSetStatesLinesAreListedInOrderAndScrolled) {
    known(0, "First");
    known(1, "MAP=7,1,1,1");      // a map directive is no entry
    known(2, "Not known", false);
    quest_states[3] = {quest_state_set, 0, script_none};  // no text
    known(4, "Second");
    // Like the MAP= entry, this one is set but expected nowhere in the listing.
    known(7, "OBJECT=7,1,1,1");
    known(9, "Third");
    struct row {
        i32 scroll;
        std::vector<std::string> shown;
    };
    // The scroll skips that many listed entries. Scroll 3 with three entries shows none.
    const row rows[] = {{0, {"First", "Second", "Third"}}, {1, {"Second", "Third"}}, {3, {}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.scroll);
        std::fill(frame.begin(), frame.end(), 0);
        journal_scroll = r.scroll;
        draw_info_panel(page_journal);
        for (std::size_t i = 0; i < r.shown.size(); ++i)
            EXPECT_TRUE(stands_at(&font_white, 185, 45 + 21 * static_cast<i32>(i), r.shown[i]));
        // Each shown entry takes 21 rows from 45. Everything below the last one, down to row 707,
        // must stay black.
        EXPECT_TRUE(rows_empty(185, 45 + 21 * static_cast<i32>(r.shown.size()), 1023, 707));
        // The count covers every listed entry, however far the page is scrolled.
        EXPECT_EQ(journal_count, 3);
    }
}

// All 40 entries are set, but only 27 fit on the page.
TEST_F(Journal, AFullPageEndsAtRow594AndCountsOnlyTheEntriesUpToItsLast) {
    for (i32 n = 0; n < 40; ++n) known(n, "Entry " + std::to_string(n));
    // Each entry takes 15 + 6 rows: the 27th ends at 45 + 27 x 21 = 612.
    for (const i32 scroll : {0, 5}) {
        SCOPED_TRACE(scroll);
        std::fill(frame.begin(), frame.end(), 0);
        journal_scroll = scroll;
        draw_info_panel(page_journal);
        // With scroll 5, the five skipped entries plus the 27 drawn give 32, not the 40 that are
        // set.
        EXPECT_EQ(journal_count, scroll + 27);
        // The last entry drawn is number scroll + 26, with its top at row 45 + 26 x 21 = 591.
        EXPECT_TRUE(stands_at(&font_white, 185, 45 + 26 * 21, "Entry " + std::to_string(scroll + 26)));
        // Nothing is drawn from row 612 down, on either side of the text column.
        EXPECT_TRUE(rows_empty(140, 45 + 27 * 21, 1023, 767));
    }
}

// The 26 short entries fill rows 45 to 590, so the 27th starts at row 591.
TEST_F(Journal, ALongLastEntryStopsAtTheBottomOfTheMapArea) {
    for (i32 n = 0; n < 26; ++n) known(n, "Entry");
    known(26, words(1000));  // starts at row 591 and would run on down the screen
    draw_info_panel(page_journal);
    // The long entry still draws below its start.
    EXPECT_FALSE(rows_empty(185, 591, 1023, 707));
    // The entry is cut at row 708, so the bottom 60 rows stay black.
    EXPECT_TRUE(rows_empty(0, 708, 1023, 767));
}

// The page over the backdrop is kept from frame to frame: it draws what
// drawing it afresh draws, over whatever lies beneath it, leaves the same
// clip for the text, and shows a change of its picture's palette at once.
TEST_F(Journal, ThePageKeptFromFrameToFrameDrawsWhatDrawingItAfreshDraws) {
    known(0, "First");
    struct drawn {
        std::vector<u16> pixels;
        clip_rectangle clip;
    };
    // The interface palette is changed in place for frame 3 of each backdrop setting, then
    // restored at the end of the lambda.
    palette16& page_palette = *const_cast<palette16*>(interface_palette(1));
    const u16 page_colour = page_palette.colour[1];
    // Each call draws eight frames: four without the backdrop and four with it. In each four, the
    // last frame has the page colour's bits flipped by 0x0421.
    const auto draw_frames = [&](bool keep) {
        keep_pictures = keep;
        std::vector<drawn> frames;
        for (const i32 backdrop : {0, 1})
            for (i32 n = 0; n < 4; ++n) {
                panel_backdrop = backdrop;
                page_palette.colour[1] = n < 3 ? page_colour : static_cast<u16>(page_colour ^ 0x0421);
                // A different busy frame beneath every time.
                for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<u16>(i * 2654435761u >> (8 + n));
                // The clip left by the draw is one of the things compared, so every draw starts
                // from the full screen.
                set_clip(0, 0, 1023, 767);
                draw_info_panel(page_journal);
                frames.push_back({frame, clip_rect});
            }
        page_palette.colour[1] = page_colour;
        // keep_pictures is left true after either pass, whatever it was set to before.
        keep_pictures = true;
        return frames;
    };
    // The kept pass runs first, then the fresh one, and frames are compared pairwise by index.
    const std::vector<drawn> kept = draw_frames(true), afresh = draw_frames(false);
    ASSERT_EQ(kept.size(), afresh.size());
    for (std::size_t f = 0; f < kept.size(); ++f) {
        SCOPED_TRACE(f);
        const auto differ = std::mismatch(kept[f].pixels.begin(), kept[f].pixels.end(), afresh[f].pixels.begin());
        // std::mismatch returns the end iterator when all pixels agree, so a distance of
        // screen_pixels means no difference. Any smaller value is the first differing index.
        EXPECT_EQ(differ.first - kept[f].pixels.begin(), static_cast<long>(screen_pixels)) << "the first pixel that differs";
        // The clip structs are compared byte for byte.
        EXPECT_EQ(std::memcmp(&kept[f].clip, &afresh[f].clip, sizeof(clip_rectangle)), 0);
    }
    // The palette's change shows on the page (at its top-left pixel, below
    // which the backdrop's first tile lies).
    EXPECT_NE(kept[2].pixels[140], kept[3].pixels[140]);
}

// ---------------------------------------------------------------- character sheet

std::string number(i64 n) { return std::to_string(n); }

// The sheet is opened for the hero. Attributes of 20 + a and skills equal to their index give each
// row a distinct number to find.
class CharacterSheet : public InfoPanel {
protected:
    void SetUp() override {
        InfoPanel::SetUp();
        panel_mode = panel_character;
        unit* u = hero;
        u->level = 3;
        u->experience = 1234;
        u->next_level_experience = 2000;
        u->free_points = 0;
        u->money = 4321;
        u->first_name = 5;
        for (i32 a = 0; a < attribute_count; ++a) u->base_attributes[a] = static_cast<u8>(20 + a);
        for (i32 k = 0; k < skill_count; ++k) u->skills[k] = static_cast<u8>(k);
    }
    // Clearing first keeps earlier draws out of each comparison.
    void draw() {
        std::fill(frame.begin(), frame.end(), 0);
        draw_info_panel(page_character);
    }
};

TEST_F(CharacterSheet, ShowsTheUnitsNumbersWhereTheyBelong) {
    draw();
    EXPECT_TRUE(stands_at(&font_white, 695, 18, "3"));
    EXPECT_TRUE(stands_at(&font_white, 800, 18, "1234"));
    EXPECT_TRUE(stands_at(&font_white, 800, 38, "2000"));
    // Right-aligned text starts at right minus its width.
    auto ending_at = [&](i32 right, i32 y, const std::string& text, const glyph_font* font = &font_white) {
        return stands_at(font, right - text_width(font, text.c_str()), y, text);
    };
    // The free points, 0 here, end at column 980 on row 38.
    EXPECT_TRUE(ending_at(980, 38, "0"));
    for (i32 a = 0; a < attribute_count; ++a) {
        SCOPED_TRACE(a);
        // Each attribute's base value ends at 830 and its current value at 920, 20 rows apart from
        // row 80.
        EXPECT_TRUE(ending_at(830, 80 + 20 * a, number(hero->base_attributes[a])));
        EXPECT_TRUE(ending_at(920, 80 + 20 * a, number(hero->attributes[a])));
    }
    // Skill k shows k, ending at 920, with rows from 230 in steps of 20.
    for (i32 k = 0; k < skill_count; ++k) EXPECT_TRUE(ending_at(920, 230 + 20 * k, number(k))) << k;
    EXPECT_TRUE(ending_at(590, 480, "100"));
    EXPECT_TRUE(ending_at(590, 500, "0"));
    EXPECT_TRUE(ending_at(590, 520, number(unit_armor(hero))));
    EXPECT_TRUE(ending_at(590, 540, number(unit_melee_damage(hero, 0, 0))));
    EXPECT_TRUE(ending_at(590, 600, "4321"));
    // Labels: the first four from their point, the rest ending there.
    EXPECT_TRUE(stands_at(&font_white, 615, 18, "Уровень"_cp866z));
    EXPECT_TRUE(ending_at(770, 80, "Харизма"_cp866z));
    EXPECT_TRUE(ending_at(520, 600, "Золото"_cp866z));
    char name[unit_name_size];
    unit_name(name, hero);
    // The name is centred on column 350: its left edge is 350 minus half its width.
    EXPECT_TRUE(stands_at(&font_white, 350 - text_width(&font_white, name) / 2, 20, name));
    const char* title = reputation_title(reputation);
    EXPECT_TRUE(stands_at(&font_white, 350 - text_width(&font_white, title) / 2, 35, title));
}

// The member's title band, rows 35 to 49 (one band_height), must stay black where the hero's title
// would stand.
TEST_F(CharacterSheet, AMemberHasNoReputationTitle) {
    current_unit = member(1);
    draw();
    EXPECT_TRUE(rows_empty(200, 35, 500, 49));
}

// Health shows as health / 16 truncated, but any positive remainder under 16 shows as 1: 1600
// gives 100, 32 gives 2, 17 gives 1, 5 gives 1 and 0 gives 0.
TEST_F(CharacterSheet, HealthShowsALastSixteenthAsOnePoint) {
    const struct {
        i16 health;
        const char* shown;
    } rows[] = {{1600, "100"}, {32, "2"}, {17, "1"}, {5, "1"}, {0, "0"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.health);
        hero->health = r.health;
        draw();
        EXPECT_TRUE(stands_at(&font_white, 590 - text_width(&font_white, r.shown), 480, r.shown));
    }
}

// A green "+" at column 965 stands on the charisma row (80) and the unarmed row (230) exactly when
// the rules allow a raise.
TEST_F(CharacterSheet, RaiseMarksFollowTheFreePoints) {
    for (const u16 points : {u16{0}, u16{5}}) {
        SCOPED_TRACE(points);
        hero->free_points = points;
        draw();
        EXPECT_EQ(stands_at(&font_green, 965, 80, "+"), attribute_raise_cost(hero, attr_charisma) != 0);
        EXPECT_EQ(stands_at(&font_green, 965, 230, "+"), skill_can_raise(hero, skill_unarmed) != 0);
        // This check ties charisma's raise cost to having free points.
        EXPECT_EQ(points != 0, attribute_raise_cost(hero, attr_charisma) != 0);
    }
}

// With endurance at 0, the capacity lies between 20000 and 21000. Twenty shovels show "20.0" in
// white and twenty-one show "21.0" in green, a load above the capacity.
TEST_F(CharacterSheet, ALoadAboveTheCapacityShowsGreen) {
    hero->attributes[attr_endurance] = hero->base_attributes[attr_endurance] = 0;  // carries about 20 kg
    for (const i32 shovels : {20, 21}) {
        SCOPED_TRACE(shovels);
        for (i32 k = 0; k < bag_size; ++k)
            hero->bag[k] = k < shovels ? test_support::new_item(category_special, type_shovel) : 0;
        draw();
        const std::string load = shovels == 20 ? "20.0" : "21.0";
        const glyph_font* font = shovels == 20 ? &font_white : &font_green;
        EXPECT_TRUE(stands_at(font, 590 - text_width(font, load.c_str()), 560, load));
        ASSERT_GT(unit_carry_capacity(hero), 20000);
        ASSERT_LT(unit_carry_capacity(hero), 21000);
        char capacity[16];
        // "%4.1f" gives at least four characters with one decimal, so a capacity of 20500 shows as
        // "20.5".
        std::snprintf(capacity, sizeof capacity, "%4.1f", unit_carry_capacity(hero) * 0.001);
        EXPECT_TRUE(stands_at(&font_white, 590 - text_width(&font_white, capacity), 580, capacity));
    }
}

// Each option row shows its chosen choice in green and the others in white.
TEST_F(CharacterSheet, TheChosenOptionsAreGreenAndTheBalanceMarkerStandsAtItsStep) {
    hero->flags = unit_flag_keep_weapon | unit_flag_balm_below_75;
    hero->balance = 0xF3;  // the step is in the low three bits
    draw();
    EXPECT_TRUE(stands_at(&font_green, 345, 380, "Запрещен"_cp866z));
    EXPECT_TRUE(stands_at(&font_white, 475, 380, "Разрешен"_cp866z));
    EXPECT_TRUE(stands_at(&font_white, 345, 400, "Да"_cp866z));
    EXPECT_TRUE(stands_at(&font_green, 475, 400, "Нет"_cp866z));
    EXPECT_TRUE(stands_at(&font_white, 345, 420, "Никогда"_cp866z));
    EXPECT_TRUE(stands_at(&font_white, 440, 420, "Здр<50"_cp866z));
    EXPECT_TRUE(stands_at(&font_green, 525, 420, "Здр<75"_cp866z));
    // 0xF3 & 7 = 3, so the marker's step starts at 395 + 3 x 20 = 455. Its first ink is 2 columns
    // in, and the column before that stays black.
    EXPECT_EQ(at(395 + 3 * 20 + 2, 364), colour_of(201));
    EXPECT_EQ(at(395 + 3 * 20 + 1, 364), 0);
}

TEST_F(CharacterSheet, TheMixingItemsIconIsCentredOnTheMixingPlace) {
    const u16 item = test_support::new_item(category_special, type_shovel);
    hero->bag[0] = item;
    mixing_item = item;
    draw();
    const i32 icon = item_icon(item);
    // The icon is centred in a 90 by 84 place at (200, 500): a 50-pixel-wide icon would start at
    // 200 + 20 = 220.
    const i32 x = 200 + (90 - panel_fixture::picture_width(icon)) / 2;
    const i32 y = 500 + (84 - panel_fixture::picture_height(icon)) / 2;
    EXPECT_EQ(at(x, y), colour_of(icon));
    // Black pixels just left of and above the corner show the icon starts exactly there.
    EXPECT_EQ(at(x - 1, y), 0);
    EXPECT_EQ(at(x, y - 1), 0);
}

// With no unit to show, the draw switches the panel back to the map and puts nothing in the frame.
TEST_F(CharacterSheet, WithoutACurrentUnitThePageCloses) {
    current_unit = nullptr;
    draw();
    EXPECT_EQ(panel_mode, panel_map);
    EXPECT_TRUE(rows_empty(0, 0, 1023, 767));
}

TEST_F(CharacterSheet, TheDescriptionOfTheValueUnderThePointerIsShownUnlessAButtonWasLetGo) {
    struct row {
        i32 x, y;
        i32 legend;
    };
    // Each pointer position is paired with the legend index whose description it should show.
    const row rows[] = {{620, 20, 212}, {150, 365, 216}, {700, 85, 231}, {700, 615, 256}};
    hover_code = 0x41;
    for (const row& r : rows) {
        SCOPED_TRACE(r.legend);
        const std::vector<std::string> lines = wrapped(item_legends[r.legend], 430);
        ASSERT_FALSE(lines.empty());
        mouse_x = r.x;
        mouse_y = r.y;
        mouse_clicks = 0;
        draw();
        EXPECT_TRUE(stands_at(&font_white, 160, 75, lines[0]));
        mouse_clicks = 1;
        draw();
        // After a button was let go, the legend's first line band, columns 160 to 590 (160 plus
        // the width of 430), stays black.
        EXPECT_TRUE(rows_empty(160, 75, 590, 75 + band_height - 1));
    }
}

// ---------------------------------------------------------------- message box and backdrop

TEST_F(InfoPanel, TheMessageBoxOfARaidNamesItsLocation) {
    const std::string body = "Набег на деревню"_cp866z;
    std::strcpy(message_box_text, body.c_str());
    // A negative value here leads to location 12, the negation of -12, being named as the box's
    // green title.
    message_box_shown = -12;
    draw_message_box();
    const char* title = location_name(12);
    EXPECT_TRUE(stands_at(&font_green, 615 - text_width(&font_green, title) / 2, 265, title));
    EXPECT_TRUE(stands_at(&font_white, 430, 290, body));
    // These are the box picture at (400, 250) and the button picture at (570, 325).
    EXPECT_EQ(at(400, 250), colour_of(174));
    EXPECT_EQ(at(570, 325), colour_of(182));

    // With the button's code both hovered and pressed, its picture switches from 182 to 183.
    hover_code = pressed_code = 0xca;
    draw_message_box();
    EXPECT_EQ(at(570, 325), colour_of(183));
}

// With panel_backdrop at 0, the fill draws nothing at all.
TEST_F(InfoPanel, TheBackdropTilesOnlyWithItsSettingAndClipsToItsRectangle) {
    fill_panel_background(140, 0, 1023, 708);
    EXPECT_TRUE(rows_empty(0, 0, 1023, 767));

    panel_backdrop = 1;
    fill_panel_background(140, 0, 1023, 708);
    // 11 columns of 88 and 8 rows of 95 pixels.
    EXPECT_EQ(at(140, 0), colour_of(5));
    // The eleventh column starts at 140 + 880 = 1020 and the eighth row at 665, both inside the
    // 140..1023 by 0..708 rectangle.
    EXPECT_EQ(at(140 + 88 * 10, 95 * 7), colour_of(5));

    std::fill(frame.begin(), frame.end(), 0);
    // The rectangle is inclusive, so pixel (205, 104) is filled and its neighbours to the right
    // and below are not.
    fill_panel_background(200, 100, 205, 104);
    EXPECT_EQ(at(205, 104), colour_of(5));
    EXPECT_EQ(at(206, 104), 0);
    EXPECT_EQ(at(205, 105), 0);
    // The clip is left set to the filled rectangle.
    EXPECT_EQ(clip_rect.x0, 200);
    EXPECT_EQ(clip_rect.y1, 104);
}

// draw_wrapped_text draws at once and queues nothing, so one 200-character word must appear whole.
TEST_F(InfoPanel, ALineDrawnAtOnceMayHoldMoreThanAQueuedTextCarries) {
    const std::string text(200, 'i');  // one word, cut in pieces by the word buffer
    i32 y = 100;
    // Because the width of 1 << 30 never wraps, the call returns y after one line, 100 + 15 = 115.
    EXPECT_EQ(draw_wrapped_text(text.c_str(), &font_white, 0, &y, 1 << 30), 115);
    EXPECT_EQ(text_list_count, 0);
    EXPECT_TRUE(stands_at(&font_white, 0, 100, text));
}

}  // namespace
