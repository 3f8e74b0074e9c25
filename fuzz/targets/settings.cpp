// The settings file HEDRAN25.CFG: thirteen little-endian values; a short file
// keeps the defaults of what it lacks.
#include "data/settings.h"
#include "gfx/fonts.h"
#include "harness.h"
#include "support/settings_file.h"

namespace {

std::vector<fuzz::input> settings_seeds() {
    const test_support::settings_values values{2, 0, 1, 0, 1, 0, 1, 0, 1, 6, 0, 1, 0};
    return {test_support::settings_file_bytes(values), test_support::settings_file_bytes(values, 10),
            test_support::settings_file_bytes({0, 1, 1, 1, 1, 1, 1, 1, 1, 15, 1, 0, 1})};
}

bool is_font(const glyph_font* font) { return font == &font_brown || font == &font_white || font == &font_green; }

}  // namespace

HEDRAN_FUZZ_TARGET(settings, settings_seeds) {
    fuzz::begin(0);
    fuzz::use_data_file(settings_file_name, data, size);
    load_settings();
    if (!is_font(legend_font) || !is_font(status_font)) fuzz::fail("a font that is none of the three");
    fuzz::end(1);
}
