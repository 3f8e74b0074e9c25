/*
 * Builds WORLDMAP.RES images and installs them in memory: the cell grid, a per-row offset table,
 * and the travel mask as (value, length) run pairs. paint_travel_mask rasterises rectangles into
 * 1024-wide rows, encode_row compresses each row, and set_mask_row appends its pairs and records
 * its offset. worldmap_res_bytes writes the cells, the offsets, the run byte count and the runs.
 * install_world_map copies the same data into the game's globals.
 */
#include "support/world_map_writer.h"

#include <algorithm>
#include <cstring>

#include "world/travel.h"
#include "world/world_map.h"

namespace fixture {

namespace {

constexpr int screen_w = 1024;

void encode_row(world_map_contents& world, int y, const std::vector<u8>& values) {
    int end = screen_w;
    while (end > 0 && values[end - 1] == 0) --end;
    if (end == 0) return;
    std::vector<std::pair<u8, u8>> pairs;
    for (int x = 0; x < end;) {
        int n = 1;
        while (x + n < end && n < 255 && values[x + n] == values[x]) ++n;
        pairs.emplace_back(values[x], static_cast<u8>(n));
        x += n;
    }
    // A (0, 0) pair ends the row.
    pairs.emplace_back(0, 0);
    set_mask_row(world, y, pairs);
}

}  // namespace

void paint_travel_mask(world_map_contents& world, const std::vector<mask_rect>& rects) {
    for (int y = 0; y < static_cast<int>(world.row_offsets.size()); ++y) {
        std::vector<u8> values(screen_w, 0);
        for (const mask_rect& r : rects) {
            if (y < r.y0 || y > r.y1) continue;
            // Clamped to the 1024-pixel row; later rectangles overwrite earlier ones where they
            // overlap.
            for (int x = std::max(r.x0, 0); x <= std::min(r.x1, screen_w - 1); ++x) values[x] = r.value;
        }
        encode_row(world, y, values);
    }
}

void set_mask_row(world_map_contents& world, int y, const std::vector<std::pair<u8, u8>>& pairs) {
    // The offset counts bytes of runs, two per pair.
    world.row_offsets[y] = static_cast<i32>(world.runs.size());
    for (const auto& [value, length] : pairs) {
        world.runs.push_back(value);
        world.runs.push_back(length);
    }
}

void place_initial_icons(world_map_contents& world) {
    for (const placed_icon& icon : initial_world_icons) {
        // Rows of the cell grid are 32 cells wide.
        u32& cell = world.cells[static_cast<std::size_t>(icon.row) * 32 + icon.col];
        // Keeps bits 8-30, puts the location into the low bits and sets the top bit for a hidden
        // icon.
        cell = (cell & 0x7FFFFF00u) | icon.location | (icon.hidden ? 0x80000000u : 0u);
    }
}

bytes worldmap_res_bytes(const world_map_contents& world) {
    bytes out = record_bytes(world.cells.data(), world.cells.size());
    append(out, record_bytes(world.row_offsets.data(), world.row_offsets.size()));
    // The run byte count precedes the runs.
    put_u32(out, static_cast<u32>(world.runs.size()));
    append(out, world.runs);
    return out;
}

bool write_worldmap_res(const std::string& folder, const world_map_contents& world) {
    return write_file(folder, "WORLDMAP.RES", worldmap_res_bytes(world));
}

void install_world_map(const world_map_contents& world) {
    std::memcpy(world_map_layout, world.cells.data(), world_map_bytes);
    std::memcpy(world_map, world.cells.data(), world_map_bytes);
    std::memcpy(travel_mask_offsets, world.row_offsets.data(), sizeof travel_mask_offsets);
    std::memset(travel_mask_runs, 0, sizeof travel_mask_runs);
    // Runs past travel_mask_run_capacity are dropped; the memset above has already zeroed the rest
    // of the buffer.
    const std::size_t n = std::min<std::size_t>(world.runs.size(), travel_mask_run_capacity);
    if (n > 0) std::memcpy(travel_mask_runs, world.runs.data(), n);
    travel_mask_run_bytes = static_cast<u32>(n);
}

}  // namespace fixture
