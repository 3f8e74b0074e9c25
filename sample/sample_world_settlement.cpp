// Kiringholm's village record, and what lies on the ground and in the chests
// of both places, with the exit zones that lead from them, from Dubki and
// from the desert clan's camp to the world map.
#include "items/item_types.h"
#include "sample/sample_world_camp.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_hamlet.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "village/buildings.h"
#include "world/geometry.h"
#include "world/locations.h"

namespace sample_world {
namespace cat = catalogue;
namespace pl = places;

namespace {

constexpr i8 headman_house_type = 0;  // "Дом старосты"
constexpr i8 pier_type = 14;          // "Причал"

// Smith products by number: 0-2 arrows, 5-38 the nation's gear from type 100.
constexpr i32 smith_product_of(i32 type) { return type >= 200 ? type - 202 : type - 100 + 5; }

// The village is at work when the story begins: the pier by the lake is
// being raised, the smith is finishing a sheaf of arrows, the healer has
// the day's brews still to make, and the village gathered its last dues so
// long ago that the next come within the first minutes of play.
void set_the_village_at_work(village& v, const village_layout& layout) {
    constexpr i32 builders = 3;  // eight folk, five of them at their posts
    const building_type& pier = building_types[pier_type];
    v.slots[slot_pier] = {pier_type, 0, static_cast<u16>(layout.pier), 0,
                          static_cast<i16>(pier.build_time * 60 / builders)};
    v.smith_product = static_cast<i8>(smith_product_of(cat::arrows.type));
    v.smith_clock = 12;
    for (i32 allowance = 0; allowance < 3; ++allowance) v.healer_list[allowance] = 1;
    constexpr i32 new_game_tick = 1, ticks_between_incomes = 10080, first_income_after = 1200;
    v.last_income = static_cast<u32>(new_game_tick + first_income_after - ticks_between_incomes);
}

}  // namespace

village& begin_village(fixture::world_db_contents& world, i32 index, i32 defenders, i32 location, i32 treasury) {
    village& v = world.villages[index];
    v.defenders = static_cast<u8>(defenders);
    v.location = static_cast<u8>(location);
    v.healer_clock = 1440;
    v.trainer_clock = 1200;
    v.treasury = treasury;
    for (building_slot& slot : v.slots) slot = {-1, 0, 0, 0, 0};
    return v;
}

void add_village_record(fixture::world_db_contents& world, item_maker& make, const village_layout& layout) {
    village& v = begin_village(world, 0, pl::defenders_group, pl::village, 2500);
    v.slots[slot_headman_house] = {headman_house_type, building_standing, static_cast<u16>(layout.headman_house), 0, 0};
    const i32 posts[village_posts] = {folk::headman, folk::healer, folk::trader, folk::smith, folk::commander};
    for (i32 k = 0; k < village_posts; ++k) v.specialist[k] = static_cast<u16>(posts[k]);
    // The healer's shelf: an empty jar, a strong draught, two balms and the
    // white roots balm is brewed from.
    v.healer_list[3] = make.potion(cat::empty_jar.type, 0.0f);
    v.healer_list[4] = make.potion(cat::strong_draught.type, 3.0f);
    v.healer_list[5] = make.potion(cat::balm.type, 15.0f);
    v.healer_list[7] = make.potion(cat::white_root.type, 0.0f);
    v.healer_list[8] = make.potion(cat::white_root.type, 0.0f);
    v.healer_list[10] = make.potion(cat::balm.type, 15.0f);
    // The merchant's lasting goods (entries 14-31 are renewed on every visit).
    const i32 goods[] = {cat::sword.type, cat::axe.type, cat::bow.type, cat::shield.type, cat::helmet.type,
                         cat::armour.type};
    i32 entry = 5;
    for (const i32 type : goods) v.merchant_goods[entry++] = make.gear(type);
    v.merchant_goods[entry++] = make.ammunition(cat::arrows.type, 30);
    v.merchant_goods[entry++] = make.potion(cat::balm.type, 10.0f);
    v.merchant_goods[entry++] = make.potion(cat::balm.type, 10.0f);
    // The smith has forged a little of what the village's nation bears.
    for (const i32 type : {cat::sword.type, cat::shield.type, cat::helmet.type})
        v.smith_stock[smith_product_of(type)] = make.gear(type);
    v.level = 1;
    v.tax_level = 0;
    set_the_village_at_work(v, layout);
}

namespace {

ground_pile make_pile(i32 location, cell at, std::initializer_list<u16> items, i16 money = 0) {
    ground_pile p{};
    p.row = static_cast<u8>(at.row);
    p.col = static_cast<u8>(at.col);
    p.script = 0xFF;
    p.location = static_cast<u8>(location);
    p.owner_object = -1;
    p.owner_sprite = -1;
    p.template_index = -1;
    p.money = money;
    i32 k = 0;
    for (const u16 item : items) p.items[k++] = item;
    return p;
}

ground_pile chest_pile(i32 location, const chest_place& chest, std::initializer_list<u16> items, i16 money) {
    ground_pile p = make_pile(location, chest.stand, items, money);
    p.facing = chest.facing;
    p.owner_object = static_cast<i8>(chest.object);
    return p;
}

constexpr i8 to_world_map = -1, by_ship = -2;

exit_zone exit_to(i8 target, i32 location, const exit_rect& r) {
    exit_zone z{};
    z.location = static_cast<i8>(location);
    z.target = target;
    z.first_row = static_cast<u16>(r.first_row);
    z.first_col = static_cast<u16>(r.first_col);
    z.last_row = static_cast<u16>(r.last_row);
    z.last_col = static_cast<u16>(r.last_col);
    return z;
}

}  // namespace

void add_piles_and_exits(fixture::world_db_contents& world, item_maker& make, const village_layout& village,
                         const forest_layout& forest) {
    const cell well_side = step(pl::square, dir_north_east, 2);
    const cell by_fire = step(pl::smith_fire, dir_south_east, 2);
    const exit_rect north = village_exits[0];
    const cell by_north_exit{north.last_row + 6, (north.first_col + north.last_col) / 2 + 2};
    const entry_point forest_south = location_row(pl::forest).entries[entry_south];
    world.piles = {
        make_pile(pl::village, well_side, {make.potion(cat::balm.type, 5.0f)}),
        make_pile(pl::village, by_fire, {make.ammunition(cat::arrows.type, 20)}),
        make_pile(pl::village, by_north_exit, {make.gear(cat::helmet.type)}),
        chest_pile(pl::village, village.chest, {make.special(cat::gold.type), make.potion(cat::balm.type, 10.0f)}, 150),
        chest_pile(pl::forest, forest.chest, {make.gear(cat::sword.type), make.special(cat::keys.type)}, 80),
        make_pile(pl::forest, step(cell{forest_south.row, forest_south.col}, dir_north, 8),
                  {make.ammunition(cat::arrows.type, 12), make.gear(cat::shield.type)}),
    };
    world.piles.resize(1000);
    world.exit_zones.clear();
    for (const exit_rect& r : village_exits) world.exit_zones.push_back(exit_to(to_world_map, pl::village, r));
    world.exit_zones.push_back(exit_to(by_ship, pl::village, village_mooring));
    for (const exit_rect& r : forest_exits) world.exit_zones.push_back(exit_to(to_world_map, pl::forest, r));
    world.exit_zones.push_back(exit_to(to_world_map, clan::hamlet, hamlet::way_out));
    world.exit_zones.push_back(exit_to(to_world_map, clan::camp, camp::way_out));
    world.exit_zones.resize(350);
}

}  // namespace sample_world
