#pragma once
// The world database of the sample world, piece by piece: the item records
// everybody and everything holds, the people (the party, Kiringholm's folk
// and the forest's garrison templates), and Kiringholm's village record, the
// ground piles and the exit zones.
#include <array>
#include <utility>
#include <vector>

#include "sample/sample_world_locations.h"
#include "support/world_db_writer.h"
#include "world/locations.h"

namespace sample_world {

// Hands out item records from index 1 upward, each new, identified and
// without magic: one record for every place that names an item.
class item_maker {
public:
    explicit item_maker(std::vector<baseobject>& items) : items_(items) {}
    // A weapon or armour piece at its kind's new condition.
    u16 gear(i32 type);
    u16 ammunition(i32 type, u32 count);
    u16 potion(i32 type, float potency);
    u16 special(i32 type);

private:
    u16 next(i8 category, i32 type);
    std::vector<baseobject>& items_;
    u16 next_ = 1;
};

// What a person carries: item types by equipment slot (0 none), arrows in
// the ammunition entry, and the bag.
struct outfit {
    i32 main = 0, ranged = 0, armour = 0, helmet = 0, off = 0;
    u32 arrows = 0;
    std::vector<i32> bag;
};

struct person_sheet {
    u8 first_name = 0, second_name = 0;
    i8 body_type = 0;
    i32 palette = 0;                                  // a catalogue human palette
    std::array<u8, 6> attributes{};                   // charisma .. endurance
    std::vector<std::pair<i32, u8>> skills;
    u8 level = 1;
    outfit gear;
    i8 weapon_choice = 0;
};

// A human of the group standing on the cell, facing that way, with its items
// made by `make`.
unit make_person(const person_sheet& sheet, item_maker& make, cell at, i8 facing, u8 group_index);

// A group of `count` people from unit `first_unit` on, standing in
// `location` (or a template's number), home and alarm areas both `home`.
group make_group(i16 first_unit, i8 count, i16 location, u8 sides, u8 hostility, cell_area home);

// The party of hero class k (the hero and a companion) standing at
// Kiringholm's centre entry point.
void add_party(fixture::world_db_contents& world, item_maker& make, int hero_class);
// Kiringholm's defenders: its five posts, two guards and a villager, with
// their day and night points.
void add_village_folk(fixture::world_db_contents& world, item_maker& make, const village_layout& village);
// The forest's garrison templates: robbers, wolves, and both together.
void add_garrison_templates(fixture::world_db_contents& world, item_maker& make);
// The two robbers of the thicket the headman wants gone.
void add_thicket_robbers(fixture::world_db_contents& world, item_maker& make);
// Village record `index` of the sample world as a game begins: its garrison
// group and place, the healer's day and the trainer's period just begun, the
// treasury, and no building in any slot.
village& begin_village(fixture::world_db_contents& world, i32 index, i32 defenders, i32 location, i32 treasury);
// Kiringholm's village record (its building slot, posts and stock lists),
// the ground piles of both places and their exit zones.
void add_village_record(fixture::world_db_contents& world, item_maker& make, const village_layout& village);
void add_piles_and_exits(fixture::world_db_contents& world, item_maker& make, const village_layout& village,
                         const forest_layout& forest);

// Unit indices of the people.
namespace folk {
constexpr i32 hero = 0, companion = 1;
constexpr i32 headman = 10, healer = 11, trader = 12, smith = 13, commander = 14;
constexpr i32 archer_guard = 15, axe_guard = 16, villager = 17;
constexpr i32 first_template_unit = 30;
constexpr i32 first_thicket_robber = 40;
}  // namespace folk

}  // namespace sample_world
