// What a special item does when it is used, on its user or on the item laid
// on the mixing place.
#include <algorithm>
#include <iterator>

#include "data/random.h"
#include "data/sprite_cache.h"
#include "data/world_database.h"
#include "items/ground_piles.h"
#include "items/held_item.h"
#include "items/item_effect_steps.h"
#include "items/item_effects.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/location_piles.h"
#include "items/magic_tables.h"
#include "script/person_lookup.h"
#include "script/quest_states.h"
#include "script/script_ops.h"
#include "units/character_rules.h"
#include "units/thinking.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"

namespace {

// The special items by type.
enum special_type : i32 {
    birch_bark = 0,
    birch_letter = 1,
    ship_deed = 4,
    map_of_tigrat = 9,
    ember = 21,
    dates = 23,
    magic_whetstone = 24,
    bunch_of_keys = 25,
    map_of_kiringholm = 27,
    wine = 30,
    pipe = 31,
    shovel = 32,
    hare_tail = 33,
    doll = 34,
    copper_mirror = 35,
    spider_web = 37,
    whistle = 38,
    scroll_of_the_wise = 39,
    scroll_of_the_smith = 40,
    holy_relics = 41,
    falcon_foot = 42,
    treatise_on_trade = 44,
    works_of_healers = 45,
    torch = 46,
    chieftains_cup = 47,
    pyramid_drawings = 48,
    apple_of_knowledge = 49,
    third_eye_berry = 50,
    whetstone = 51,
    first_magic_stone = 52,  // armour, endurance, dexterity, strength, damage
    last_magic_stone = 56,
};

// note() posts these with item_note_priority; the five learning items and the birch letter are the
// only ones that post a note.
constexpr auto text_letter_read = "Ты прочитал Берестяную Грамоту"_cp866;
constexpr auto text_smithing_learnt = "Ты познал секреты кузнечного дела"_cp866;
constexpr auto text_trade_learnt = "Ты узнал много нового об искусстве торговли"_cp866;
constexpr auto text_healing_learnt = "Ты открыл для себя секреты древних целителей"_cp866;
constexpr auto text_building_learnt = "Ты познал секреты строительного искусства"_cp866;
constexpr auto text_identification_learnt = "Ты узнал много интересного о неведомых вещах"_cp866;

// The hero gains this when the bark is turned into a whetstone, whoever used the bark.
constexpr i32 bark_experience = 100;
constexpr i32 tigrat = 5, kiringholm = 4;
// The keys open the way at one door of one location, and lead inside.
constexpr i32 keys_location = 27, keys_row = 58, keys_col = 17;
constexpr i32 keys_arrival_row = 44, keys_arrival_col = 17, keys_arrival_facing = 2;
constexpr i32 wine_strongest = 5;
constexpr i32 master_smithing = 100;
// A torch burns out, a whetstone wears out, when the skill falls below a
// pick below this.
constexpr i32 wear_out_pick = 105;
// Kind letters of creatures that scare_creatures leaves in place.
constexpr i32 fearless_letters[] = {'D', 'V', 'R'};
// Bits of unit::innate_magic: the doll sets the curse bit, and the holy relics clear it or set the
// blessing bit.
constexpr i8 innate_curse = 2, innate_blessing = 1;
constexpr i8 web_slowness = -2;

// refused: use_special_item answers 0 and nothing is finished; kept: the effect is done and the
// item stays; spent: the item is freed.
enum class use_result { refused, kept, spent };

void note(const char* text) { post_status_text(text, item_note_priority); }

use_result learn(unit* u, i32 skill, i32 points, const char* text) {
    add_skill(u, skill, points);
    note(text);
    return use_result::spent;
}

// Location numbers run 1 to 99; anywhere else for_each_stranger visits nobody, yet the doll and
// the web are still spent.
bool on_a_location() { return current_location >= 1 && current_location <= 99; }

// Visits every member of every group but the player's on this location.
template <typename Visit>
void for_each_stranger(Visit visit) {
    if (!on_a_location()) return;
    for (i32 g = 0; g < group_count; ++g) {
        // The player's own group and groups on other locations are passed by.
        if (g == player_group_index || groups[g].location_id != current_location) continue;
        const i32 n = group_member_count(&groups[g]);
        for (i32 k = 0; k < n; ++k) visit(group_member(&groups[g], k));
    }
}

// The nearest hostile band's creatures run, unless they guard a village or
// know no fear.
void scare_creatures() {
    const group* band = ai_find_nearest_enemy_group(player_group);
    // With no band, or a band that has the village-defender side bit, nothing runs; the pipe or
    // whistle is kept either way.
    if (band == nullptr || (band->sides & side_village_defenders) != 0) return;
    const i32 n = group_member_count(band);
    for (i32 k = 0; k < n; ++k) {
        unit* m = group_member(band, k);
        // Units that are not able, units that are not creatures, and creatures whose kind is one
        // of the fearless letters keep their orders.
        if (!unit_is_able(m) || !unit_is_creature(m)) continue;
        if (std::find(std::begin(fearless_letters), std::end(fearless_letters), m->kind) != std::end(fearless_letters))
            continue;
        m->target = 0;
        m->mode = order_flee;
    }
}

// Buried money is counted negative; brought up it counts as much as the
// field holds.
void unbury_money(ground_pile& pile) {
    // The negation is done in int before the cap, so -500 becomes 500 and -32768 becomes 32768,
    // which is capped to 32767.
    if (pile.money < 0) pile.money = static_cast<i16>(std::min(-pile.money, 0x7FFF));
}

// Every pile of this location, in the world's records and the location's.
void unbury_piles() {
    // World piles are filtered by location, while the location's own list is taken whole.
    for (i32 w = 0; w < world_piles_in_use(); ++w)
        if (world_piles[w].location == current_location) unbury_money(world_piles[w]);
    for (i32 i = 0; i < location_piles_in_use(); ++i) unbury_money(location_piles[i]);
}

use_result open_with_keys(unit* u) {
    // Used anywhere but that one square, the keys are kept, so they can be tried again at the
    // door.
    if (current_location != keys_location || u->row != keys_row || u->col != keys_col) return use_result::kept;
    sprite_queue_length = -keys_location;
    // The player's group will arrive inside at row 44, column 17, facing 2.
    player_group->home_row_min = keys_arrival_row;
    player_group->home_col_min = keys_arrival_col;
    player_group->entry_facing = keys_arrival_facing;
    return use_result::spent;
}

use_result bless_or_lift_curse(unit* u) {
    // A cursed unit only loses the curse; only an uncursed one gets the blessing bit. For example,
    // 3 becomes 1 and 0 becomes 1.
    if (u->innate_magic & innate_curse) u->innate_magic = static_cast<i8>(u->innate_magic & ~innate_curse);
    else u->innate_magic = static_cast<i8>(u->innate_magic | innate_blessing);
    return use_result::spent;
}

use_result repair_with(unit* u, baseobject* target, bool magic) {
    if (target == nullptr || target->category != category_melee) return use_result::refused;
    if (!magic) {
        repair_item(u, target);
        // The plain whetstone repairs at the user's own smithing and wears out when that skill
        // falls below a random pick, so higher skill keeps it longer.
        return u->skills[skill_smithing] < random_below(wear_out_pick) ? use_result::spent : use_result::kept;
    }
    // The magic stone whets like a master smith, whoever holds it.
    const u8 own = u->skills[skill_smithing];
    // The skill is raised only for the repair_item call and then restored, so the user keeps their
    // own level; the magic whetstone is always kept.
    u->skills[skill_smithing] = master_smithing;
    repair_item(u, target);
    u->skills[skill_smithing] = own;
    return use_result::kept;
}

// A magic stone raises one enchantment of an identified item by the user's
// sorcery, up to the highest level.
use_result enchant_with_stone(unit* u, baseobject* target, i32 stone) {
    // Indexed by stone - 52; each enchantment is a 3-bit field at this shift in enchant_levels, so
    // the strength stone (55) uses bits 3 to 5.
    static constexpr i32 shift_by_stone[] = {12, 0, 6, 3, 9};  // armour, endurance, dexterity, strength, damage
    // Only identified items whose category lies below category_potion take an enchantment.
    if (target == nullptr || target->category < 0 || target->category >= category_potion || !item_is_identified(target))
        return use_result::refused;
    const i32 shift = shift_by_stone[stone - first_magic_stone];
    const i32 level = (target->enchant_levels >> shift) & 7;
    if (level >= enchant_level_max) return use_result::refused;
    // Each 16 points of sorcery add one level: with sorcery 40 a level of 1 becomes 3, unless
    // enchant_level_max is lower. Below 16 the level stays as it was and the stone is still spent.
    const i32 raised = std::min(enchant_level_max, level + u->skills[skill_sorcery] / 16);
    // The field is cleared with ~(7 << shift) before the new level is or-ed in, so the other
    // fields keep their levels.
    target->enchant_levels = static_cast<u16>((target->enchant_levels & ~(7 << shift)) | (raised << shift));
    return use_result::spent;
}

use_result turn_bark_into_whetstone(baseobject* target) {
    // The bark works only when laid on an ember, which it turns in place into a magic whetstone;
    // the bark itself is spent.
    if (target == nullptr || target->type != ember) return use_result::refused;
    unit_gain_experience(hero, bark_experience);
    target->category = category_special;
    target->type = magic_whetstone;
    return use_result::spent;
}

use_result use_on(unit* u, baseobject* target, baseobject* item) {
    switch (item->type) {
    case birch_bark: return turn_bark_into_whetstone(target);
    case birch_letter:
        apply_quest_state(&quest_states[0]);
        note(text_letter_read);
        return use_result::spent;
    case ship_deed:
        // The deed moors the ship only while ship_location is 0, and it is kept either way.
        if (ship_location == 0) moor_ship_here();
        return use_result::kept;
    case map_of_tigrat: reveal_location(tigrat); return use_result::spent;
    case dates:
        add_attribute(u, attr_intelligence, 2);
        u->health = health_plus(u->health, 160);
        return use_result::spent;
    case magic_whetstone: return repair_with(u, target, true);
    case bunch_of_keys: return open_with_keys(u);
    case map_of_kiringholm: reveal_location(kiringholm); return use_result::spent;
    case wine:
        // Strength is a third of dexterity, at most 5: dexterity 12 gives 4, and dexterity 20
        // gives 6, which is cut to 5.
        brew_effect(u, std::min(wine_strongest, u->base_attributes[attr_dexterity] / 3));
        return use_result::spent;
    case pipe:
    case whistle: scare_creatures(); return use_result::kept;
    case shovel:
        show_map_panel();
        // The shovel only opens the map and switches the cursor to choosing a target; it is kept.
        cursor_mode = cursor_place_target;
        return use_result::kept;
    case doll:
        for_each_stranger([](unit* m) {
            // Able strangers get the curse bit unless they carry a hare tail in their bag.
            if (unit_is_able(m) && !find_bag_item(m, hare_tail)) m->innate_magic |= innate_curse;
        });
        return use_result::spent;
    case copper_mirror: unbury_piles(); return use_result::spent;
    case spider_web:
        // Every stranger, able or not, gets a speed bonus of -2.
        for_each_stranger([](unit* m) { m->speed_bonus = web_slowness; });
        return use_result::spent;
    case scroll_of_the_wise: unit_identify_items(u); return use_result::spent;
    case scroll_of_the_smith: return learn(u, skill_smithing, 5, text_smithing_learnt);
    case holy_relics: return bless_or_lift_curse(u);
    case falcon_foot: add_attribute(u, attr_strength, 3); return use_result::spent;
    case treatise_on_trade: return learn(u, skill_trade, 10, text_trade_learnt);
    case works_of_healers: return learn(u, skill_healing, 10, text_healing_learnt);
    case torch:
        // The torch's wear follows the user's sorcery, not smithing, against the same kind of pick
        // as the whetstone.
        pile_glow = 1;
        return u->skills[skill_sorcery] < random_below(wear_out_pick) ? use_result::spent : use_result::kept;
    case chieftains_cup: add_attribute(u, attr_charisma, 10); return use_result::spent;
    case pyramid_drawings: return learn(u, skill_building, 10, text_building_learnt);
    // For example, sorcery 20 gives 60 experience.
    case apple_of_knowledge: unit_gain_experience(u, 3 * u->skills[skill_sorcery]); return use_result::spent;
    case third_eye_berry: return learn(u, skill_identification, 10, text_identification_learnt);
    case whetstone: return repair_with(u, target, false);
    default:
        // The five magic stones, types 52 to 56, reach this default branch; any other unlisted
        // type is refused.
        if (item->type >= first_magic_stone && item->type <= last_magic_stone)
            return enchant_with_stone(u, target, item->type);
        return use_result::refused;
    }
}

}  // namespace

i32 use_special_item(unit* u, baseobject* target, baseobject* item) {
    // An item used on itself is refused before any effect.
    if (u == nullptr || item == nullptr || item == target) return 0;
    if (item->category != category_special || item->type > last_special_item_type) return 0;
    // A kept item goes back into the bag: never into a full one.
    if (target != nullptr && !user_has_bag_room(u)) return 0;
    const use_result result = use_on(u, target, item);
    if (result == use_result::refused) return 0;
    // A spent item is freed before finish_item_use is given the same pointers.
    if (result == use_result::spent) free_item(item);
    finish_item_use(u, target, item, sound_special_item);
    return 1;
}
