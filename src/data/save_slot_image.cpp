/*
 * Copies the running world into a save slot image and back, and checks an image before it is used.
 * One table gives every header value and array with its live address, its offset in the image and
 * its size, so capturing and restoring are the same walk in opposite directions. The check bounds
 * the header first, then hands the image's own arrays to the world checks.
 */
#include "data/save_slot_image.h"

#include <cmath>
#include <cstring>

#include "data/game_clock.h"
#include "data/location_records.h"
#include "data/pile_records.h"
#include "data/units.h"
#include "data/world_checks.h"
#include "data/world_database.h"
#include "data/world_map_records.h"
#include "gfx/display.h"

namespace {

// Each block of the image is the live array it stores, byte for byte.
static_assert(sizeof(save_slot_image::quest_states) == sizeof quest_states);
static_assert(sizeof(save_slot_image::missiles) == sizeof missiles);
static_assert(sizeof(save_slot_image::items) == sizeof items);
static_assert(sizeof(save_slot_image::location_piles) == sizeof location_piles);
static_assert(sizeof(save_slot_image::groups) == sizeof groups);
static_assert(sizeof(save_slot_image::world_piles) == sizeof world_piles);
static_assert(sizeof(save_slot_image::units) == sizeof units);
static_assert(sizeof(save_slot_image::villages) == sizeof villages);
static_assert(sizeof(save_slot_image::visited_locations) == sizeof visited_locations);
static_assert(sizeof(save_slot_image::world_map) == sizeof world_map);
static_assert(sizeof(save_slot_image::raider_parties) == sizeof raider_parties);
static_assert(sizeof(save_slot_image::garrison_state) == sizeof garrison_state);

// Where each stored value lives in the running game and in the slot, in the
// order of the file.
struct slot_block {
    // Address of the value in the running game; offset and bytes place it in the image.
    void* live;
    std::size_t offset;
    std::size_t bytes;
};

// A header value is a scalar, so its address is taken, while a block's name is an array that
// decays to its address. Each macro uses one name for both the global and the member, so the two
// must match.
#define HEADER_VALUE(name) {&name, offsetof(save_slot_header, name), sizeof name}
#define BLOCK(name) {name, offsetof(save_slot_image, name), sizeof name}
// Each entry carries its own offset, so the copy loops do not rely on this order; a value left out
// here is neither saved nor restored.
const slot_block slot_blocks[] = {
    HEADER_VALUE(game_ticks),        HEADER_VALUE(reputation),        HEADER_VALUE(ship_location),
    HEADER_VALUE(missile_count),     HEADER_VALUE(location_pile_count), HEADER_VALUE(travel_step_x),
    HEADER_VALUE(travel_step_y),     HEADER_VALUE(travel_steps_left), HEADER_VALUE(party_map_x),
    HEADER_VALUE(party_map_y),       HEADER_VALUE(travel_target_x),   HEADER_VALUE(travel_target_y),
    BLOCK(quest_states),             BLOCK(missiles),                 BLOCK(items),
    BLOCK(location_piles),           BLOCK(groups),                   BLOCK(world_piles),
    BLOCK(units),                    BLOCK(villages),                 BLOCK(visited_locations),
    BLOCK(world_map),                BLOCK(raider_parties),           BLOCK(garrison_state),
};
#undef HEADER_VALUE
#undef BLOCK

// The marker and the travel target are screen points of the world map.
bool on_screen(float x, float y) {
    // A damaged file can hold NaN or infinity in these floats; such values are refused here along
    // with points off the screen.
    return std::isfinite(x) && std::isfinite(y) && x >= 0 && x < screen_width && y >= 0 &&
           y < screen_height;
}

bool on_screen(i32 x, i32 y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

const char* header_fault(const save_slot_header& h) {
    if (h.missile_count < 0 || h.missile_count > missile_capacity) return "more missiles than the array holds";
    if (h.location_pile_count < 0 || h.location_pile_count > location_pile_capacity)
        return "more location piles than the array holds";
    // -1 stands for no ship; any other value must index a location.
    if (h.ship_location < -1 || h.ship_location >= location_count) return "a ship on no location";
    // No steps left is accepted; only a negative count or a step that is not finite is refused.
    if (h.travel_steps_left < 0 || !std::isfinite(h.travel_step_x) || !std::isfinite(h.travel_step_y))
        return "a journey of no steps";
    if (!on_screen(h.party_map_x, h.party_map_y)) return "the party's marker off the world map";
    if (!on_screen(h.travel_target_x, h.travel_target_y)) return "a journey's end off the world map";
    return nullptr;
}

}  // namespace

// The twelve header values and twelve arrays fill the packed image with no gaps between them, as
// the offsets asserted in the header show.
void capture_world(save_slot_image* image) {
    u8* bytes = reinterpret_cast<u8*>(image);
    for (const slot_block& b : slot_blocks) std::memcpy(bytes + b.offset, b.live, b.bytes);
}

// Counts and indices are copied as they stand, so the image should have passed save_slot_fault
// first.
void restore_world(const save_slot_image& image) {
    const u8* bytes = reinterpret_cast<const u8*>(&image);
    for (const slot_block& b : slot_blocks) std::memcpy(b.live, bytes + b.offset, b.bytes);
}

// The header goes first, so the counts used below to size the pile and missile views already lie
// within their arrays.
const char* save_slot_fault(const save_slot_image& image) {
    if (const char* fault = header_fault(image.header)) return fault;
    // The image's own arrays are what gets checked, so the running game stays as it was.
    world_arrays world{image.items, image.groups, image.units, image.world_piles, image.villages, image.raider_parties};
    world.location_piles = image.location_piles;
    world.location_pile_count = image.header.location_pile_count;
    world.missiles = image.missiles;
    world.missile_count = image.header.missile_count;
    world.world_map = image.world_map;
    if (const char* fault = world_arrays_fault(world)) return fault;
    return saved_units_fault(image.units, image.groups[player_group_index]);
}

