#pragma once
// The settings file: thirteen little-endian 32-bit values, the program's whole
// configuration. Each value lives in a global of its own while the game runs.
#include "base/types.h"

struct glyph_font;

constexpr const char* settings_file_name = "HEDRAN25.CFG";
constexpr i32 settings_file_size = 52;

extern i32 difficulty;         // 0 hard, 1 normal, 2 easy (a new game also knows 4)
extern i32 glowing_flames;
extern i32 animated_water;
extern i32 day_night_tint;
extern i32 night_lighting;
extern i32 music_on;
extern i32 item_legend_on;
extern i32 cast_shadows;
extern i32 sound_on;
extern i32 auto_run;
extern i32 panel_backdrop;
extern i32 selection_markers;
// The two text fonts, as references to the three built-in fonts.
extern const glyph_font* legend_font;
extern const glyph_font* status_font;

// Reads data_dir + "HEDRAN25.CFG"; takes the defaults when it cannot be
// opened. A name that is no regular file is a fatal data error.
void load_settings();
// Writes the settings file in place of the old one only once it is written
// whole; a file that cannot be written is skipped and the old one stands.
void save_settings();
// Sets every value to its default.
void default_settings();

// The font code of the file: bits 0-1 the legend font, bits 2-3 the status font.
const glyph_font* font_from_code(u32 field);
u32 font_code(const glyph_font* legend, const glyph_font* status);
