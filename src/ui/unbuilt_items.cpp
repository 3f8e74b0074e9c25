#include "ui/unbuilt_items.h"

#include "data/settings.h"
#include "gfx/draw_requests.h"
#include "gfx/tint.h"
#include "ui/bag_strip.h"
#include "ui/status_line.h"

i32 bag_scroll = 0;

// TODO(unbuilt): tile the panel background picture over the rectangle while the backdrop setting is on.
void fill_panel_background(i32, i32, i32, i32) {}

// TODO(unbuilt): clear the line first, and let a text of lower priority not
// replace a higher one while its 12 ticks run. For now the text is only queued.
void show_status_text(const char* text, i32) {
    if (text != nullptr) queue_text(text, status_font, 147, 713, 140, 708, 1023, 766);
}

// TODO(unbuilt): write the creature's name, or the first and second name of a human.
char* unit_name(char* buffer, unit*) {
    buffer[0] = 0;
    return buffer;
}

// TODO(unbuilt): queue the strip's arrows, twelve slots and icons of the unit's bag and mark it as the shown strip.
void draw_bag_strip(unit*, i32) {}

// TODO(unbuilt): tint a copy of the palette when the unit cannot use the item, it is unidentified or magic.
palette16* item_icon_palette(u32 palette_offset, unit*, baseobject*) {
    return palette_block ? &palette_block[palette_slot(palette_offset)] : nullptr;
}
