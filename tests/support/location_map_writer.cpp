/*
 * Serialises a location_map_contents into the bytes of a map file and writes them under a decimal
 * location name. location_map_bytes appends the blocks in a fixed order: tiles, light, cells, the
 * static sprite list, the map object list, the water tileset and mask, then each interior list.
 * The record lists are fixed-size blocks built by append_list. mark_cells and ringed_map fill in
 * cell bits before serialising.
 */
#include "support/location_map_writer.h"

#include <algorithm>

namespace fixture {
namespace {

// End marker for the static sprite and interior lists. Only its first field carries
// sprite_list_end.
constexpr static_sprite list_end_sprite{sprite_list_end, 0, 0, 0};

// The records in order, then the end marker while room is left, padded with
// end markers to the block's size.
template <typename T>
void append_list(bytes& out, const std::vector<T>& records, std::size_t capacity, const T& end) {
    // The block starts as all end markers, so any slot not copied over stays a marker. For
    // example, 3 records in a capacity of 10 leave 7 markers. The min drops records past the
    // capacity.
    std::vector<T> block(capacity, end);
    std::copy_n(records.begin(), std::min(records.size(), capacity), block.begin());
    append(out, record_bytes(block.data(), block.size()));
}

// A map object whose kind is -1 closes the object list; all its other fields stay zero.
map_object list_end_object() {
    map_object end{};
    end.kind = -1;
    return end;
}

}  // namespace

// Bounds are inclusive and are not checked against cell_rows or cell_cols. A rectangle with row0 >
// row1 or col0 > col1 marks nothing.
void location_map_contents::mark_cells(i32 row0, i32 col0, i32 row1, i32 col1, u32 bits) {
    for (i32 r = row0; r <= row1; ++r)
        for (i32 c = col0; c <= col1; ++c) cell(r, c) |= bits;
}

// Marks the first and last rows and the first and last columns. Corner cells are marked twice,
// which changes nothing because the bits are ORed.
location_map_contents ringed_map() {
    location_map_contents map;
    map.mark_cells(0, 0, 0, cell_cols - 1, cell_blocked);
    map.mark_cells(cell_rows - 1, 0, cell_rows - 1, cell_cols - 1, cell_blocked);
    map.mark_cells(0, 0, cell_rows - 1, 0, cell_blocked);
    map.mark_cells(0, cell_cols - 1, cell_rows - 1, cell_cols - 1, cell_blocked);
    return map;
}

static_sprite make_static_sprite(u32 sprite, i16 x, i16 y) { return static_sprite{sprite, 0, x, y}; }

map_object make_map_object(i32 set_id, i16 x, i16 y, u32 palette) {
    map_object object{};
    // kind holds set_id minus 30. Set 30 gives kind 0 and set 40 gives kind 10.
    object.kind = set_id - 30;
    object.palette = palette;
    object.x = x;
    object.y = y;
    return object;
}

// The order of the appends fixes the file layout: moving one block shifts every later block.
bytes location_map_bytes(const location_map_contents& c) {
    bytes out;
    append(out, record_bytes(c.tiles.data(), c.tiles.size()));
    append(out, c.light);
    append(out, record_bytes(c.cells.data(), c.cells.size()));
    append_list(out, c.statics, static_sprite_capacity, list_end_sprite);
    append_list(out, c.objects, map_object_capacity, list_end_object());
    put_u32(out, c.water_tileset);
    append(out, c.water_mask);
    for (const std::vector<static_sprite>& list : c.interiors)
        append_list(out, list, interior_list_length, list_end_sprite);
    return out;
}

bool write_location_map(const std::string& folder, i32 location, const location_map_contents& contents) {
    return write_file(folder, std::to_string(location) + ".HD2", location_map_bytes(contents));
}

}  // namespace fixture
