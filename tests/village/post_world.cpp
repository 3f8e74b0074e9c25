/*
 * Builds and tears down the village world the header describes, and offers item and seed helpers
 * for its tests. SetUp clears the raider parties, fixes the seed, ties the village to its location
 * and garrison group, and makes the eight garrison humans level 1. It then hands post p to unit
 * 103 + p, so the post holders are the garrison's last five members. TearDown restores the map
 * panel and clears the parties again, so one test's raiders or open panel do not reach the next.
 */
#include "village/post_world.h"

#include <cstring>

#include "data/random.h"
#include "data/world_database.h"
#include "items/item_types.h"
#include "items/items.h"
#include "support/item_references.h"
#include "support/location_state.h"
#include "support/unit_records.h"
#include "ui/panels.h"
#include "units/character_rules.h"
#include "units/units.h"
#include "village/villages.h"

namespace test_support {

void SpecialistWorld::SetUp() {
    reset_location_state(-1);
    std::memset(raider_parties, 0, sizeof raider_parties);
    random_seed = 12345;
    hero->level = 1;
    village& v = the_village();
    v.location = village_location;
    v.defenders = garrison_index;
    v.smith_product = -1;
    v.level = 1;
    group& g = garrison();
    g.location_id = village_location;
    g.first_unit = garrison_first;
    g.count = garrison_size;
    g.nation = garrison_nation;
    g.sides = side_village_defenders;
    for (i32 k = 0; k < garrison_size; ++k) {
        unit* u = make_human(garrison_first + k);
        u->group_index = garrison_index;
        u->level = 1;
        u->next_level_experience = experience_for_level(1);
    }
    for (i32 post = 0; post < village_posts; ++post) v.specialist[post] = static_cast<u16>(first_post_holder + post);
}

void SpecialistWorld::TearDown() {
    panel_mode = panel_map;
    std::memset(raider_parties, 0, sizeof raider_parties);
}

village& SpecialistWorld::the_village() { return villages[2]; }
group& SpecialistWorld::garrison() { return groups[garrison_index]; }
unit& SpecialistWorld::holder(i32 post) { return units[first_post_holder + post]; }
unit& SpecialistWorld::fighter(i32 k) { return units[first_fighter + k]; }

void SpecialistWorld::expect_census_clean() { EXPECT_EQ(item_reference_faults(), ""); }

u16 new_potion(i32 type, float potency) { return new_item(category_potion, type, potency); }

u16 new_gear(i32 type) {
    // The category comes from the type's kind and the condition from its table row's
    // new_condition, so the item starts as a new one of that type.
    const float condition = static_cast<float>(item_type_row(type).new_condition);
    return new_item(static_cast<i8>(item_kind_of_type(type)), type, condition);
}

void leave_old_values_in_free_records() {
    // Record 0 is skipped, and only free records change, so items in use keep their own values.
    for (i32 i = 1; i < item_count; ++i) {
        if (!item_is_free(&items[i])) continue;
        set_item_condition(&items[i], 77.0f);
        items[i].max_condition = 99.0f;
    }
}

i32 items_in_use() {
    i32 n = 0;
    for (i32 i = 1; i < item_count; ++i) n += item_is_free(&items[i]) ? 0 : 1;
    return n;
}

u32 seed_drawing(i32 n, i32 wanted) {
    // Seeds are tried from 1 upward. The search has already taken one draw, so callers set
    // random_seed to the returned value before the draw they want. If no seed gives wanted, for
    // example when wanted lies outside 0..n-1, the loop does not end.
    for (u32 seed = 1;; ++seed) {
        random_seed = seed;
        if (random_next() % n == wanted) return seed;
    }
}

}  // namespace test_support
