#include "data/settings.h"

#include <cstring>

#include "data/data_file.h"
#include "gfx/fonts.h"
#include "platform/platform.h"

i32 difficulty;
i32 glowing_flames;
i32 animated_water;
i32 day_night_tint;
i32 night_lighting;
i32 music_on;
i32 item_legend_on;
i32 cast_shadows;
i32 sound_on;
i32 auto_run;
i32 panel_backdrop;
i32 selection_markers;
const glyph_font* legend_font;
const glyph_font* status_font;

namespace {

// The file's order: value i of the file is *settings_slots[i]; slot 9 is the font code.
constexpr i32 font_code_slot = 9;
i32* const settings_slots[settings_file_size / 4] = {
    &difficulty, &glowing_flames, &animated_water, &day_night_tint, &night_lighting,
    &music_on,   &item_legend_on, &cast_shadows,   &sound_on,       nullptr,
    &auto_run,   &panel_backdrop, &selection_markers,
};

}  // namespace

const glyph_font* font_from_code(u32 field) {
    switch (field & 3) {
    case 0: return &font_brown;
    case 1: return &font_white;
    default: return &font_green;
    }
}

u32 font_code(const glyph_font* legend, const glyph_font* status) {
    u32 code = 0;
    if (legend == &font_white) code = 1;
    else if (legend == &font_green) code = 2;
    if (status == &font_white) code += 4;
    else if (status == &font_green) code += 8;
    return code;
}

void default_settings() {
    for (i32* slot : settings_slots)
        if (slot) *slot = 1;
    panel_backdrop = 0;
    legend_font = &font_brown;
    status_font = &font_white;
}

void load_settings() {
    const plat::file_handle file = open_data_file(settings_file_name);
    // Values the file does not hold keep their defaults: a short file is read
    // as far as it goes rather than leaving switches at zero and the font code
    // undefined.
    default_settings();
    // Only a regular file is read: anything else by that name stops the start.
    if (file == plat::file_not_regular) fail_bad_file(settings_file_name);
    if (file < 0) return;
    u8 bytes[settings_file_size] = {};
    const long got = plat::file_read(file, bytes, sizeof bytes);
    plat::file_close(file);
    const i32 whole_values = got > 0 ? static_cast<i32>(got / 4) : 0;
    for (i32 i = 0; i < whole_values; ++i) {
        u32 value;
        std::memcpy(&value, bytes + 4 * i, 4);
        if (i == font_code_slot) {
            legend_font = font_from_code(value);
            status_font = font_from_code(value >> 2);
        } else {
            *settings_slots[i] = static_cast<i32>(value);
        }
    }
}

void save_settings() {
    u8 bytes[settings_file_size];
    for (i32 i = 0; i < settings_file_size / 4; ++i) {
        const u32 value = i == font_code_slot ? font_code(legend_font, status_font)
                                               : static_cast<u32>(*settings_slots[i]);
        std::memcpy(bytes + 4 * i, &value, 4);
    }
    // A file that cannot be written is skipped: the settings stay in effect
    // for this run, and the file keeps what it held.
    replace_data_file(settings_file_name, bytes, sizeof bytes);
}
