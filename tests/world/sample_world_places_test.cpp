// The sample world's places and people, read back through the game's
// loaders: every map reads whole, the view limits of the village and the
// thicket show every arrival and exit, everybody stands on a free cell that
// can be walked to (in Dubki and the clan's camp from where the party comes
// in), every item is named once, and Kiringholm's record names its folk and
// its house.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "data/game_data.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "shell/winmain.h"
#include "support/item_references.h"
#include "sample/sample_world_catalogue.h"
#include "sample/sample_world_clan.h"
#include "sample/sample_world_places.h"
#include "sample/sample_world_world.h"
#include "support/harness/sample_world_fixture.h"
#include "units/character_rules.h"
#include "units/combat.h"
#include "units/units.h"
#include "village/buildings.h"
#include "village/villages.h"
#include "world/cell_map.h"
#include "world/geometry.h"
#include "world/location_map.h"
#include "world/locations.h"
#include "world/map_file.h"
#include "world/placement.h"

namespace {

namespace sw = sample_world;
namespace pl = sample_world::places;
namespace cat = sample_world::catalogue;
using sw::cell;

// The two places whose location rows give entry points; Dubki and the clan's camp take the party
// in another way and are tested on their own below.
constexpr i32 places[] = {pl::village, pl::forest};
// Every map of the sample world's places, the thicket last.
constexpr i32 maps[] = {pl::village, sw::clan::hamlet, sw::clan::camp, pl::forest};

// A cell counts as walkable when it lies on the grid and none of the walker_mask bits are set. The
// grid check comes first, so cell_at is only asked about cells on the map.
bool walkable(cell c) { return cell_on_grid(c.row, c.col) && (cell_at(c.row, c.col) & walker_mask) == 0; }

// Every cell a walker reaches from `from` over the current map.
std::vector<bool> reachable_from(cell from) {
    // Flat visited table indexed as row * cell_cols + col. The start cell is marked without a
    // walkability check, so the callers test walkability of entries separately.
    std::vector<bool> seen(cell_count);
    // The search uses a stack (depth first). Only the set of reached cells is returned, so the
    // visiting order does not matter.
    std::vector<cell> todo{from};
    seen[from.row * cell_cols + from.col] = true;
    while (!todo.empty()) {
        const cell c = todo.back();
        todo.pop_back();
        for (i32 d = 0; d < direction_count; ++d) {
            cell n;
            // A step is skipped when step_dir finds no neighbour in that direction, when the
            // neighbour is blocked, or when it was already reached. Marking cells when they are
            // pushed, not when they are popped, means each cell enters the stack at most once.
            if (!step_dir(&n.row, &n.col, c.row, c.col, d) || !walkable(n) || seen[n.row * cell_cols + n.col]) continue;
            // Mark before pushing so a cell reached from two sides is not queued twice.
            seen[n.row * cell_cols + n.col] = true;
            todo.push_back(n);
        }
    }
    return seen;
}

// Only the entry's cell is taken; its facing is compared elsewhere.
cell entry_cell(i32 location, i32 entry) {
    const entry_point& e = location_row(location).entries[entry];
    return {e.row, e.col};
}

// The entry points the location's row gives (the forest has no ship's).
std::vector<cell> entry_cells(i32 location) {
    std::vector<cell> cells;
    for (i32 e = 0; e < location_entry_count; ++e)
        if (location == pl::village || e != entry_ship) cells.push_back(entry_cell(location, e));
    return cells;
}

std::vector<cell> exit_cells(i32 location) {
    std::vector<cell> cells;
    // Each exit zone of the location adds its whole rectangle, both bounds inclusive. For example,
    // rows 3..4 and cols 7..9 give 6 cells; overlapping zones would add a cell twice.
    for (i32 z = 0; z < exit_zone_count; ++z) {
        const exit_zone& e = exit_zones[z];
        if (e.location != location) continue;
        for (i32 r = e.first_row; r <= e.last_row; ++r)
            for (i32 c = e.first_col; c <= e.last_col; ++c) cells.push_back({r, c});
    }
    return cells;
}

// A human in one of the figures' colours, every piece he wears a kind the
// figures draw and he may use, and arrows for his bow.
void expect_dressed_as_drawn(unit* u) {
    bool known_palette = false;
    // OR-accumulating over every catalogue palette means any single match of palette * 512 passes.
    for (const auto& p : cat::human_palettes) known_palette |= u->palette_offset == p.palette * 512;
    EXPECT_TRUE(known_palette);
    for (i32 s = 0; s < equipment_slot_count; ++s) {
        const baseobject* item = item_at(u->equipment[s]);
        // Slots for which item_at gives no item hold nothing and are not checked.
        if (!item) continue;
        bool drawn = false;
        // A worn piece counts as drawn if any catalogue item has the same type.
        for (const auto& piece : cat::items) drawn |= piece.type == item->type;
        EXPECT_TRUE(drawn) << "slot " << s;
        EXPECT_EQ(unit_can_use(u, item), 1) << "slot " << s;
    }
    // Arrows are demanded only when the ranged slot holds something.
    if (u->equipment[slot_ranged] != 0) {
        EXPECT_NE(u->ammo, 0);
    }
}

// Each test starts from the sample world the fixture provides, with no location map loaded.
class SampleWorldPlaces : public test_support::sample_world_test {
protected:
    void SetUp() override {
        sample_world_test::SetUp();
        // -1 marks that no map is loaded; read_map sets the real location once a map has been
        // read.
        current_location = -1;
    }
    void read_map(i32 location) {
        ASSERT_EQ(read_location_map(location), map_read_ok) << exit_message;
        // Sprites are resolved only after the map read succeeded, and current_location is set last
        // so later calls see the map as that location's.
        resolve_location_sprites();
        current_location = location;
    }
    // The groups standing on the location, templates as the thicket would
    // draw them.
    static std::vector<i32> groups_on(i32 location) {
        // Scans only the slots below garrison_group_slot and keeps non-empty groups. For the
        // forest it also keeps every template group (location_id at or above
        // template_location_first), because the thicket draws its garrison from them.
        std::vector<i32> found;
        for (i32 g = 0; g < garrison_group_slot; ++g)
            if (groups[g].count > 0 && (groups[g].location_id == location ||
                                        (location == pl::forest && groups[g].location_id >= template_location_first)))
                found.push_back(g);
        return found;
    }
};

TEST_F(SampleWorldPlaces, EachClassStartsInKiringholmWithACompanionInGearThatShows) {
    // One new game per class index 0..3; the hero's body type must equal the index.
    for (i8 k = 0; k < 4; ++k) {
        SCOPED_TRACE(static_cast<int>(k));
        ASSERT_EQ(load_world(k), 1);
        EXPECT_EQ(i16{player_group->location_id}, pl::village);
        // The party is the hero and his companion, standing on the village's centre entry with
        // that entry's facing.
        EXPECT_EQ(i8{player_group->count}, 2);
        EXPECT_EQ((cell{player_group->home_row_min, player_group->home_col_min}), entry_cell(pl::village, entry_centre));
        EXPECT_EQ(u8{player_group->entry_facing}, location_row(pl::village).entries[entry_centre].facing);
        EXPECT_EQ(i8{hero->body_type}, k);
        for (i32 m = 0; m < 2; ++m) {
            unit* u = &units[m];
            SCOPED_TRACE(m);
            expect_dressed_as_drawn(u);
            // Armour is summed from natural armour plus the value of every item from
            // slot_body_armour on that is not a melee weapon. The unit must end up better
            // protected than bare, and unit_armor must give exactly this sum.
            i32 worn_armour = u->natural_armour;
            for (i32 s = 0; s < equipment_slot_count; ++s) {
                const baseobject* item = item_at(u->equipment[s]);
                if (!item) continue;
                const i32 kind = item_kind_of_type(item->type);
                // The off-hand slot may hold a main-hand weapon only if its form is below
                // form_two_handed_from. Every other item's kind must equal its slot's index.
                if (s == slot_off_hand && kind == slot_main_hand) {
                    EXPECT_LT(item_type_row(item->type).form, form_two_handed_from);  // a second weapon
                } else {
                    EXPECT_EQ(kind, s);
                }
                if (s >= slot_body_armour && item->category != category_melee) worn_armour += item_type_row(item->type).value;
            }
            EXPECT_GT(worn_armour, u->natural_armour);
            EXPECT_EQ(unit_armor(u), worn_armour);
            // Each of the two must carry a melee or a ranged weapon.
            const bool armed = u->equipment[slot_main_hand] != 0 || u->equipment[slot_ranged] != 0;
            EXPECT_TRUE(armed);
        }
    }
}

// Everybody of every group: a human wears one of the figures' colours and
// gear the figures draw and he may use; a creature is the catalogue's wolf.
TEST_F(SampleWorldPlaces, EveryoneLooksLikeTheCatalogueSays) {
    // Walks every member of every group below the garrison slot, splitting creatures from humans.
    i32 humans = 0, wolves = 0;
    for (i32 g = 0; g < garrison_group_slot; ++g)
        for (i32 k = 0; k < groups[g].count; ++k) {
            unit* u = &units[groups[g].first_unit + k];
            SCOPED_TRACE(testing::Message() << "group " << g << " member " << k);
            if (unit_is_creature(u)) {
                ++wolves;
                EXPECT_EQ(u->kind, pl::wolf_letter);
                EXPECT_EQ(u->body_type, cat::wolf_set);
                EXPECT_EQ(i32{u->palette_offset}, cat::palette_wolf * 512);
                continue;
            }
            ++humans;
            expect_dressed_as_drawn(u);
        }
    // The party, Kiringholm's folk, the thicket's bands and its two robbers,
    // the hamlet's folk and the desert clan's bands at home and templates.
    EXPECT_EQ(humans, 2 + 8 + 5 + 2 + 3 + 5 + 14);
    EXPECT_EQ(wolves, 5);
}

TEST_F(SampleWorldPlaces, EveryMapReadsWholeWithEveryPictureAndSet) {
    // The thicket is read last, so after the loop the interior lists belong to the forest; the
    // check after the loop relies on this.
    for (const i32 location : maps) {
        SCOPED_TRACE(location);
        read_map(location);
        EXPECT_EQ(quit_requested, 0);
        ASSERT_GT(static_sprite_count, 0);
        for (i32 i = 0; i < static_sprite_count; ++i) EXPECT_NE(static_sprite_pictures[i], nullptr) << i;
        for (i32 o = 0; o < interior_list_count; ++o)
            for (i32 i = 0; i < interior_sprite_counts[o]; ++i) EXPECT_NE(interior_sprite_pictures[o][i], nullptr);
        i32 objects = 0;
        while (objects < map_object_limit && map_objects[objects].kind >= 0) ++objects;
        ASSERT_GT(objects, 0);
        for (i32 i = 0; i < objects; ++i) EXPECT_GE(map_object_set_id(i), 30) << i;
        EXPECT_LT(objects, map_object_limit);
        EXPECT_LT(static_sprite_count, static_sprite_limit);
    }
    // This refers to the forest's first object list, because the forest was the last map read.
    EXPECT_EQ(interior_sprite_counts[0], 0);  // the forest's objects have no inside
}

TEST_F(SampleWorldPlaces, TheViewShowsEveryArrivalAndEveryExit) {
    for (const i32 location : places) {
        SCOPED_TRACE(location);
        read_map(location);
        // The view limits come from the map's blocked cells. Both the width and the lower edge
        // must leave room for a full view.
        const view_limits limits = blocked_cell_limits();
        EXPECT_GE(limits.max_x - limits.min_x, 884);
        EXPECT_GE(limits.max_y, 32 + 708);
        std::vector<cell> shown = entry_cells(location);
        for (const cell c : exit_cells(location)) shown.push_back(c);
        // Exits must exist, otherwise the exit half of the check would pass with nothing to check.
        ASSERT_GT(exit_cells(location).size(), 0u);
        for (const cell c : shown) {
            // Each entry and exit cell's centre point must lie inside the limits, with 32 as the
            // top bound.
            const sw::point p = sw::centre(c);
            EXPECT_GE(p.x, limits.min_x) << c.row << "," << c.col;
            EXPECT_LE(p.x, limits.max_x) << c.row << "," << c.col;
            EXPECT_GE(p.y, 32) << c.row << "," << c.col;
            EXPECT_LE(p.y, limits.max_y) << c.row << "," << c.col;
        }
    }
}

TEST_F(SampleWorldPlaces, EveryArrivalLandsOnAFreeCellFromWhichEveryExitCanBeReached) {
    for (const i32 location : places) {
        SCOPED_TRACE(location);
        read_map(location);
        // Reached from the centre entry: every other entry must be free and lie in the same
        // walkable region.
        const std::vector<bool> reached = reachable_from(entry_cell(location, entry_centre));
        for (const cell c : entry_cells(location)) {
            EXPECT_TRUE(walkable(c)) << c.row << "," << c.col;
            EXPECT_TRUE(reached[c.row * cell_cols + c.col]) << c.row << "," << c.col;
        }
        for (const cell c : exit_cells(location)) EXPECT_TRUE(reached[c.row * cell_cols + c.col]) << c.row << "," << c.col;
        // Every exit leads to the world map, but one that boards the ship.
        i32 by_ship = 0;
        for (i32 z = 0; z < exit_zone_count; ++z) {
            if (exit_zones[z].location != location) continue;
            // A target of -2 counts as boarding; any other target than -1 or -2 fails. Only the
            // village has exactly one such exit.
            by_ship += exit_zones[z].target == -2;
            EXPECT_TRUE(exit_zones[z].target == -1 || exit_zones[z].target == -2) << z;
        }
        EXPECT_EQ(by_ship, location == pl::village ? 1 : 0);
    }
}

TEST_F(SampleWorldPlaces, EverybodyStandsOnAFreeCellOfTheirHomeAreaThatCanBeWalkedTo) {
    for (const i32 location : places) {
        SCOPED_TRACE(location);
        read_map(location);
        const std::vector<bool> reached = reachable_from(entry_cell(location, entry_centre));
        for (const i32 g : groups_on(location)) {
            SCOPED_TRACE(g);
            const group& band = groups[g];
            // Cells already used by this band: insert reports false on a second member on the same
            // cell.
            std::set<std::pair<i32, i32>> taken;
            for (i32 k = 0; k < band.count; ++k) {
                const unit& u = units[band.first_unit + k];
                SCOPED_TRACE(k);
                EXPECT_EQ(u.group_index, g);
                EXPECT_GT(u.attributes[attr_endurance], 0);
                EXPECT_TRUE(walkable({u.row, u.col}));
                EXPECT_TRUE(reached[u.row * cell_cols + u.col]);
                EXPECT_TRUE(taken.insert({u.row, u.col}).second);
                // The party is exempt from the home-area check, since its home fields hold the
                // entry cell rather than an area.
                if (g == player_group_index) continue;
                EXPECT_TRUE(u.row >= band.home_row_min && u.row <= band.home_row_max);
                EXPECT_TRUE(u.col >= band.home_col_min && u.col <= band.home_col_max);
            }
            // Every point a member walks to lies on an open cell it can reach.
            for (const group_point& p : band.points) {
                // Points with row 0 are skipped as unset.
                if (p.row == 0) continue;
                EXPECT_TRUE(reached[p.row * cell_cols + p.col]) << i32{p.row} << "," << i32{p.col};
            }
        }
    }
}

// Dubki and the clan's camp have no entry points of their own: the party is
// put on the free cells nearest the map's corner, from where it walks to the
// way out and to everybody of the place, who stands on a free cell of his
// home area.
TEST_F(SampleWorldPlaces, TheHamletAndTheCampTakeThePartyInAtTheirCornerFromWhereAllCanBeReached) {
    for (const i32 location : {sw::clan::hamlet, sw::clan::camp}) {
        SCOPED_TRACE(location);
        // The world is reloaded on each pass, so the camp starts from a fresh world rather than
        // from the hamlet's placement.
        ASSERT_EQ(load_world(3), 1);
        read_map(location);
        // The location and home cell are cleared, so place_group gets no entry cell and puts the
        // party near the corner; the hero must land within 16 cells of (0, 0).
        player_group->location_id = 0;
        player_group->home_row_min = 0;
        player_group->home_col_min = 0;
        place_group(player_group, location);
        const cell arrival{hero->row, hero->col};
        EXPECT_LE(cell_distance(arrival.row, arrival.col, 0, 0), 16);
        const std::vector<bool> reached = reachable_from(arrival);
        ASSERT_GT(exit_cells(location).size(), 0u);
        for (const cell c : exit_cells(location)) EXPECT_TRUE(reached[c.row * cell_cols + c.col]) << c.row << "," << c.col;
        std::vector<i32> bands = groups_on(location);
        // After the party is removed, exactly one band must remain: the place's own folk.
        std::erase(bands, player_group_index);
        ASSERT_EQ(bands.size(), 1u);
        const group& band = groups[bands[0]];
        for (i32 k = 0; k < band.count; ++k) {
            const unit& u = units[band.first_unit + k];
            SCOPED_TRACE(k);
            EXPECT_TRUE(walkable({u.row, u.col}));
            EXPECT_TRUE(reached[u.row * cell_cols + u.col]);
            EXPECT_TRUE(u.row >= band.home_row_min && u.row <= band.home_row_max);
            EXPECT_TRUE(u.col >= band.home_col_min && u.col <= band.home_col_max);
        }
    }
}

TEST_F(SampleWorldPlaces, ThePartyIsPlacedAtTheVillageEntryAndEveryBandFindsRoomInTheThicket) {
    read_map(pl::village);
    // Cleared before placing, as in the hamlet test. The hero must land on the centre entry, and
    // the companion within 7 cells of him.
    player_group->location_id = 0;
    place_group(player_group, pl::village);
    EXPECT_EQ((cell{hero->row, hero->col}), entry_cell(pl::village, entry_centre));
    // Each of the two cells must hold its own unit's id.
    EXPECT_EQ(cell_occupant_id(cell_at(hero->row, hero->col)), 1);
    EXPECT_EQ(cell_occupant_id(cell_at(units[1].row, units[1].col)), 2);
    EXPECT_LE(cell_distance(units[1].row, units[1].col, hero->row, hero->col), 7);
    read_map(pl::forest);
    // Every forest band gets the thicket's alarm area as its home, then each member is placed
    // inside it.
    const cell_area alarm = location_row(pl::forest).alarm;
    for (const i32 g : groups_on(pl::forest)) {
        group& band = groups[g];
        band.home_row_min = alarm.row_min, band.home_row_max = alarm.row_max;
        band.home_col_min = alarm.col_min, band.home_col_max = alarm.col_max;
        for (i32 k = 0; k < band.count; ++k) {
            unit* u = &units[band.first_unit + k];
            ASSERT_EQ(place_unit_in_zone(u), 1);
            // Each placed unit is recorded on its cell at once, so later placements find that cell
            // taken; the test fails if any band runs out of room.
            cell_add_occupant(u->row, u->col, unit_id_of(u));
        }
    }
}

TEST_F(SampleWorldPlaces, EveryItemIsOfAKindThatExistsAndIsNamedOnce) {
    // An empty string from item_reference_faults means no item is referenced wrongly.
    EXPECT_EQ(test_support::item_reference_faults(), "");
    i32 used = 0;
    // Index 0 is skipped; an equipment value of 0 means an empty slot.
    for (i32 i = 1; i < item_count; ++i) {
        const baseobject& item = items[i];
        if (item_is_free(&item)) continue;
        ++used;
        EXPECT_TRUE(item_type_exists(item.type)) << i;
        EXPECT_TRUE(item_is_identified(&item)) << i;
        // For every category up to shields, the category must equal the kind of the item's type,
        // and the item must not be worn out.
        if (item.category <= category_shield) {
            EXPECT_EQ(item.category, item_kind_of_type(item.type)) << i;
            EXPECT_GT(item_condition(&item), 0.0f) << i;
        }
        // Stacks of ammunition hold from 1 to ammunition_stack_max pieces.
        if (item.category == category_ammunition) {
            EXPECT_GE(item_count_of(&item), 1u) << i;
            EXPECT_LE(item_count_of(&item), static_cast<u32>(ammunition_stack_max)) << i;
        }
    }
    EXPECT_GT(used, 50);
}

TEST_F(SampleWorldPlaces, PilesLieOnOpenCellsAndChestsHoldTheirs) {
    // The sample world places exactly six piles in all.
    ASSERT_EQ(world_pile_count, 6);
    for (const i32 location : places) {
        SCOPED_TRACE(location);
        read_map(location);
        for (i32 w = 0; w < world_pile_count; ++w) {
            const ground_pile& p = world_piles[w];
            if (p.location != location) continue;
            SCOPED_TRACE(w);
            EXPECT_NE(u16{p.items[0]}, 0);
            EXPECT_TRUE(walkable({p.row, p.col}));
            EXPECT_EQ(p.owner_sprite, -1);
            // A negative owner_object means a loose pile on the ground; only chests go on.
            if (p.owner_object < 0) continue;
            // A chest: its picture, and the cell in front of it facing it.
            const map_object& chest = map_objects[p.owner_object];
            EXPECT_EQ(map_object_set_id(p.owner_object), cat::chest.id);
            sw::cell at = sw::cell_at({chest.x, chest.y});
            // One step from the pile's cell in its facing must land on the chest's own cell.
            EXPECT_EQ(sw::step({p.row, p.col}, p.facing), at);
        }
        // Taking the piles in and storing them back must leave every item reference whole, both
        // between the two calls and after the loop.
        take_location_piles(location);
        EXPECT_EQ(test_support::item_reference_faults(), "");
        store_location_piles();
        current_location = -1;
    }
    EXPECT_EQ(test_support::item_reference_faults(), "");
}

TEST_F(SampleWorldPlaces, KiringholmNamesItsFolkForItsPostsAndItsHouseForItsFirstSlot) {
    village* v = find_village(pl::village);
    ASSERT_NE(v, nullptr);
    const group& defenders = groups[v->defenders];
    EXPECT_EQ(i16{defenders.location_id}, pl::village);
    EXPECT_TRUE(defenders.sides & side_village_defenders);
    // Each post's holder must be one of the defenders, and village_role must number the posts from
    // 1: post 0 gives role 1.
    for (i32 post = 0; post < village_posts; ++post) {
        const i32 holder = v->specialist[post];
        ASSERT_GE(holder, defenders.first_unit) << post;
        ASSERT_LT(holder, defenders.first_unit + defenders.count) << post;
        EXPECT_EQ(village_role(&units[holder]), post + 1);
    }
    const unit& trader = units[v->specialist[post_merchant]];
    EXPECT_EQ(trader.person_id, pl::trader_person);
    i32 goods = 0;
    // Of the 32 goods entries, at least 5 must be filled.
    for (i32 k = 0; k < 32; ++k) goods += v->merchant_goods[k] != 0;
    EXPECT_GE(goods, 5);
    // The smith's stock holds each product in its own entry.
    for (i32 p = 0; p < 39; ++p) {
        const baseobject* item = item_at(v->smith_stock[p]);
        if (!item) continue;
        // The expected type per entry, traced: p 0..2 gives 202..204, p 3..4 gives 206..207, and
        // from p 5 on it is 100 + 34 * nation + p - 5; with nation 1, p 6 gives 135.
        EXPECT_EQ(item->type, p < 5 ? (p < 3 ? 202 + p : 203 + p) : 100 + 34 * defenders.nation + p - 5);
    }
    // The headman's house stands, and entering keeps its picture and opens it.
    read_map(pl::village);
    const building_slot& house = v->slots[slot_headman_house];
    ASSERT_EQ(house.state, building_standing);
    const building_type* type = building_type_row(house.type);
    ASSERT_NE(type, nullptr);
    // The house object's set id is its building kind plus 30.
    EXPECT_EQ(building_kind(*type, house.state) + 30, map_object_set_id(house.object));
    current_village = v;
    // current_village must be set before building_zone_set_blocked runs. The house's zone in the
    // cell map is numbered object + 1.
    building_zone_set_blocked(slot_headman_house);
    i32 open_zone = 0;
    for (i32 i = 0; i < cell_count; ++i)
        if (cell_zone_of(cell_map[i]) == house.object + 1) {
            ++open_zone;
            // Inside the opened house, no indoor cell may stay blocked; the zone must span more
            // than 15 cells.
            if (cell_map[i] & cell_indoors) {
                EXPECT_FALSE(cell_map[i] & cell_blocked) << i;
            }
        }
    EXPECT_GT(open_zone, 15);
    EXPECT_GE(interior_sprite_counts[house.object], 4);
    // Cleared so that later tests start with no village current.
    current_village = nullptr;
}

}  // namespace
