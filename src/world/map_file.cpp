#include "world/map_file.h"

#include <cstdio>

#include "data/data_file.h"
#include "data/game_data.h"
#include "data/sprite_cache.h"
#include "world/cell_map.h"
#include "world/location_map.h"

u32 water_flags = 0;

namespace {

// The eight blocks lie one after the other in the file: one request reads
// them straight into their arrays.
bool read_blocks(plat::file_handle file) {
    const plat::file_span blocks[] = {
        {tile_map, tile_map_bytes},
        {light_map, light_map_bytes},
        {cell_map, cell_map_bytes},
        {static_sprites, static_sprites_bytes},
        {map_objects, map_objects_bytes},
        {&water_tileset, sizeof water_tileset},
        {water_mask, water_mask_bytes},
        {interior_sprites, interior_sprites_bytes},
    };
    return read_spans(file, blocks);
}

// Every record before the list's end names a GRAPH.RES sprite: the first
// number past the directory must be the end marker, which lies above it.
static_assert(static_cast<u32>(graph_sprite_count) <= sprite_list_end);
bool sprite_list_valid(const static_sprite* list, i32 limit) {
    for (i32 n = 0; n < limit; ++n) {
        const u32 sprite = list[n].sprite;
        if (sprite >= static_cast<u32>(graph_sprite_count)) return sprite >= sprite_list_end;
    }
    return true;
}

// Every object before the list's end is of a kind that names an object set.
bool map_object_kinds_valid() {
    for (i32 n = 0; n < map_object_limit; ++n) {
        const i32 kind = map_objects[n].kind;
        if (kind < 0) return true;
        if (kind > map_object_kind_last) return false;
    }
    return true;
}

// The highest light level of the map, taken over the whole block so that the
// comparison runs many tiles at a time.
u8 highest_light_level() {
    const u8* levels = &light_map[0][0];
    u8 highest = 0;
    for (u32 i = 0; i < light_map_bytes; ++i) highest = levels[i] > highest ? levels[i] : highest;
    return highest;
}

// What the game uses of the file names only pictures, sets and light masks
// that exist; anything else would index past a table later.
bool map_indices_valid() {
    if (highest_light_level() > tile_light_mask_count) return false;
    if (!sprite_list_valid(static_sprites, static_sprite_limit)) return false;
    for (const auto& list : interior_sprites)
        if (!sprite_list_valid(list, interior_sprite_limit)) return false;
    return map_object_kinds_valid();
}

// Whether any cell holds occupant bits; sixteen cells at a time, each in a
// lane of its own, so that the look runs at the speed of the loads.
bool any_cell_occupant() {
    constexpr i32 lanes = 16;
    static_assert(cell_count % lanes == 0);
    u32 seen[lanes] = {};
    for (i32 first = 0; first < cell_count; first += lanes)
        for (i32 k = 0; k < lanes; ++k) seen[k] |= cell_map[first + k];
    u32 all = 0;
    for (u32 bits : seen) all |= bits;
    return (all & cell_occupant) != 0;
}

// A pile's index only means something once entering has placed the piles,
// so whatever the file holds in the top byte of an object's palette goes;
// and only units standing on the map mark their cells, so whatever the file
// holds in the occupant bits goes too. Files seldom hold any: looking costs
// less than rewriting every cell.
void clear_run_time_marks() {
    for (map_object& object : map_objects) object.palette = palette_offset_of(object.palette);
    if (!any_cell_occupant()) return;
    for (u32& cell : cell_map) cell &= ~cell_occupant;
}

// A map names the same few hundred sprites many times over: each one's
// picture and palette are looked up once an entry. A slot holds what the
// pass numbered `pass` found.
struct resolved_sprite {
    const rle_sprite8* picture;
    u32 palette;
    u32 pass;
};
resolved_sprite resolved_sprites[graph_sprite_count];
u32 resolving_pass = 0;

void start_resolving() {
    if (++resolving_pass != 0) return;
    for (resolved_sprite& slot : resolved_sprites) slot.pass = 0;
    resolving_pass = 1;
}

void resolve_sprite(static_sprite& record, const rle_sprite8*& picture) {
    resolved_sprite& slot = resolved_sprites[record.sprite];
    if (slot.pass != resolving_pass) {
        slot.picture = graph_sprite(static_cast<i32>(record.sprite));
        slot.palette = sprite_directory[record.sprite].palette_offset & palette_offset_mask;
        slot.pass = resolving_pass;
    }
    picture = slot.picture;
    record.palette = slot.palette;
}

// Resolves the records a list uses, those before its end marker and at most
// `limit`; returns how many there are.
i32 resolve_sprite_list(static_sprite* list, const rle_sprite8** pictures, i32 limit) {
    i32 n = 0;
    for (; n < limit && list[n].sprite < sprite_list_end; ++n) resolve_sprite(list[n], pictures[n]);
    return n;
}

}  // namespace

map_read_result read_location_map(i32 location) {
    char name[32];
    std::snprintf(name, sizeof name, "%d.HD2", location);
    const scoped_file file(open_data_file(name));
    if (file.handle < 0) return map_read_missing;
    if (!read_blocks(file.handle) || !map_indices_valid()) {
        fail_bad_file(name);
        return map_read_bad;
    }
    clear_run_time_marks();
    return map_read_ok;
}

view_limits blocked_cell_limits() {
    view_limits limits{0, 0, 0};
    auto row_blocked = [](i32 row) {
        for (i32 col = 0; col < cell_cols; ++col)
            if (cell_at(row, col) & cell_blocked) return true;
        return false;
    };
    auto col_blocked = [](i32 col) {
        for (i32 row = 0; row < cell_rows; ++row)
            if (cell_at(row, col) & cell_blocked) return true;
        return false;
    };
    for (i32 row = cell_rows - 1; row >= 1; --row)
        if (row_blocked(row)) {
            limits.max_y = 16 * (row - 1);
            break;
        }
    for (i32 col = 0; col < cell_cols; ++col)
        if (col_blocked(col)) {
            limits.min_x = 58 * (col + 1);
            break;
        }
    for (i32 col = cell_cols - 1; col >= 1; --col)
        if (col_blocked(col)) {
            limits.max_x = 58 * (col - 2);
            break;
        }
    return limits;
}

u8 location_water_flags() {
    if (water_tileset == 0) return 0;
    u8 flags = 0;
    for (const auto& row : water_mask)
        for (u8 block : row) flags |= block;
    return flags;
}

void resolve_location_sprites() {
    start_resolving();
    static_sprite_count = resolve_sprite_list(static_sprites, static_sprite_pictures, static_sprite_limit);
    for (i32 k = 0; k < interior_list_count; ++k) {
        interior_sprite_counts[k] =
            resolve_sprite_list(interior_sprites[k], interior_sprite_pictures[k], interior_sprite_limit);
    }
}
