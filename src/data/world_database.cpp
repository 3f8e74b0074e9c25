#include "data/world_database.h"

#include <cstring>

#include "data/data_file.h"
#include "data/item_records.h"
#include "data/pile_records.h"
#include "data/pool.h"
#include "data/settings.h"
#include "data/sound_archive.h"
#include "data/units.h"
#include "data/world_checks.h"
#include "gfx/display.h"

ground_pile world_piles[world_pile_capacity];
exit_zone exit_zones[exit_zone_capacity];
village villages[village_count];
raider_party raider_parties[raider_party_count];
i32 world_pile_count = 0;
i32 exit_zone_count = 0;

dialogue_node dialogue_graph[dialogue_node_count];
text_entry text_table[text_entry_count];
u32 program_words[script_word_count];
u32 condition_words[script_word_count];
u16 dialogue_starts[dialogue_count];
char text_pool[text_pool_bytes + 1];
quest_state quest_states[quest_state_count];

u8* flame_block = nullptr;
const rle_sprite* flame_frames[flame_frame_count];

namespace {

struct raw_block {
    void* array;
    u32 bytes;
};

// The seven blocks of a world database, in file order.
const raw_block world_blocks[] = {
    {items, sizeof items},
    {groups, sizeof groups},
    {world_piles, sizeof world_piles},
    {exit_zones, sizeof exit_zones},
    {units, sizeof units},
    {villages, sizeof villages},
    {raider_parties, sizeof raider_parties},
};
static_assert(sizeof items + sizeof groups + sizeof world_piles + sizeof exit_zones + sizeof units +
                  sizeof villages + sizeof raider_parties == world_database_bytes);
static_assert(sizeof items + sizeof groups + sizeof world_piles + sizeof exit_zones == world_database_hero_offset);

// The seven blocks of the script file, in file order.
const raw_block script_blocks[] = {
    {dialogue_graph, sizeof dialogue_graph},
    {text_table, sizeof text_table},
    {program_words, sizeof program_words},
    {condition_words, sizeof condition_words},
    {dialogue_starts, sizeof dialogue_starts},
    {text_pool, text_pool_bytes},
    {quest_states, sizeof quest_states},
};
static_assert(sizeof dialogue_graph + sizeof text_table + sizeof program_words + sizeof condition_words +
                  sizeof dialogue_starts + text_pool_bytes + sizeof quest_states == quests_res_bytes);

constexpr const char* quests_name = "QUESTS.RES";
constexpr const char* flames_name = "FLAMES.RES";
constexpr i32 class_sounds = 4;

// Reads the blocks of a file whose length was checked first, so that a short
// file is refused before any array changes.
template <std::size_t N>
i32 read_blocks(const char* name, const raw_block (&blocks)[N], u32 total) {
    const plat::file_handle opened = open_data_file(name);
    if (opened == plat::file_not_regular) return fail_bad_file(name);
    if (opened < 0) return -1;
    scoped_file file(opened);
    if (data_file_length(file.handle) < total) return fail_bad_file(name);
    for (const raw_block& block : blocks)
        if (!read_exactly(file.handle, block.array, block.bytes)) return fail_bad_file(name);
    return 1;
}

void count_world_records() {
    world_pile_count = 0;
    while (world_pile_count < world_pile_capacity && world_piles[world_pile_count].location != 0) {
        ground_pile& pile = world_piles[world_pile_count++];
        pile.sprite = ground_pile_sprite(&pile);
    }
    exit_zone_count = 0;
    while (exit_zone_count < exit_zone_capacity && exit_zones[exit_zone_count].target != 0) ++exit_zone_count;
}

void reload_fixed_sounds(i32 body_type) {
    reset_sound_memory();
    preload_fixed_sounds();
    const i32 first = class_sound_first + class_sounds * body_type;
    load_sound_entries(first, first + class_sounds - 1, &sound_fill_fixed);
    drop_location_sounds();
}

}  // namespace

const char* const world_database_names[world_database_name_count] = {"GAME.0", "GAME.1", "GAME.2", "GAME.3",
                                                                     "GAME.0", "GAME.0", "GAME.0"};

const char* world_database_name(i32 body_type) {
    // A body type no hero should have (a damaged save) names no file of its
    // own; it starts from the first class's world rather than reading past
    // the table.
    return body_type >= 0 && body_type < world_database_name_count ? world_database_names[body_type]
                                                                   : world_database_names[0];
}

i32 load_script_file() {
    const i32 script = read_blocks(quests_name, script_blocks, quests_res_bytes);
    return script < 0 ? fail_data("File QUESTS.RES not found") : script;
}

i32 load_world(i32 body_type, bool check_records) {
    const char* name = world_database_name(body_type);
    const i32 world = read_blocks(name, world_blocks, world_database_bytes);
    if (world < 0) return fail_naming_file("File with game resources not found", name);
    if (world == 0) return 0;
    // A record that names what does not exist, an item named twice or a hero
    // who cannot play is as damaged as a short file.
    if (check_records && world_arrays_fault(live_world_database())) return fail_bad_file(name);
    count_world_records();
    if (!load_script_file()) return 0;
    reload_fixed_sounds(body_type);
    return 1;
}

namespace {

// Reads frame i at `*fill` of the flame block and prepares it for drawing.
// A frame that does not fit in the rest of the block, or is not whole within
// its length, is no frame. False when the file ends first.
bool read_flame_frame(data_reader& file, u32 file_length, u32* fill, i32 i) {
    flame_frames[i] = nullptr;
    u32 length = 0;
    if (!file.read(&length, sizeof length) || length > file_length - file.position) return false;
    if (length > flame_block_size - *fill) return file.skip(length);
    u8* frame = flame_block + *fill;
    if (!file.read(frame, length)) return false;
    if (rle_sprite_length(frame, length) == 0) return true;
    rle_sprite16* sprite = reinterpret_cast<rle_sprite16*>(frame);
    // The glow shading also converts to the display's format.
    if (glowing_flames) make_glow_sprite(sprite);
    else if (pixel_format == 16) sprite_to_565(sprite);
    flame_frames[i] = sprite;
    *fill += length;
    return true;
}

}  // namespace

i32 load_flames() {
    const plat::file_handle opened = open_data_file(flames_name);
    if (opened < 0) return fail_unopened(opened, flames_name);
    scoped_file file(opened);
    if (flame_block == nullptr) return fail_data("Not enough memory for the game data");
    const u32 file_length = data_file_length(file.handle);
    // 74 small frames: read through a buffer.
    data_reader frames(file.handle);
    u32 fill = 0;
    for (i32 i = 0; i < flame_frame_count; ++i)
        if (frames.position + 4 > file_length || !read_flame_frame(frames, file_length, &fill, i))
            return fail_bad_file(flames_name);
    return 1;
}

i32 reserve_flame_block() {
    const i32 handle = reserve_startup_block(flame_block_size);
    if (handle < 0) return 0;
    flame_block = pool_address(handle);
    return 1;
}

void forget_flame_block() {
    flame_block = nullptr;
    std::memset(flame_frames, 0, sizeof flame_frames);
}
