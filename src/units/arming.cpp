// Arming a character from its bag, reloading its ranged weapon and drinking
// healing balm when wounded.
#include "data/interface_events.h"
#include "items/item_types.h"
#include "items/items.h"
#include "units/combat.h"
#include "units/routines.h"
#include "units/thinking.h"
#include "units/units.h"

namespace {

// Health below which a unit drinks, by its choice on the character sheet.
constexpr i32 drink_below_50 = 800;
constexpr i32 drink_below_75 = 1200;
// A flask of balm holding less than this is an empty jar.
constexpr float balm_empty = 0.01f;

// The first bag item `accepts` takes; 0 for none.
template <typename Accepts>
u16 first_in_bag(const unit* u, Accepts accepts) {
    for (i32 k = 0; k < bag_size; ++k) {
        const baseobject* item = item_at(u->bag[k]);
        if (item && !item_is_free(item) && accepts(*item)) return u->bag[k];
    }
    return 0;
}

bool is_ammunition(const baseobject& item) { return item.category == category_ammunition; }

// A stack the ranged weapon can shoot: bolts for a crossbow, arrows for any
// other bow, anything without a ranged weapon.
bool fits_weapon(const baseobject& stack, const baseobject* weapon) {
    if (!weapon) return true;
    const bool bolts = stack.type >= type_first_bolt;
    return item_type_row(weapon->type).form == form_crossbow ? bolts : !bolts;
}

void redraw_strip_of(unit* u) {
    post_unit_bag_changed(u);
}

}  // namespace

void unit_ready_weapons(unit* u) {
    // The weapons come first, so that the ammunition taken suits the ranged
    // weapon the unit will shoot with.
    for (i32 slot = 0; slot < equipment_slot_count; ++slot) unit_equip_slot(u, slot);
    if (u->ammo == 0) {
        const u16 stack = first_in_bag(u, [u](const baseobject& item) { return is_ammunition(item) && unit_can_use(u, &item); });
        if (stack) {
            bag_remove(u, stack);
            u->ammo = stack;
        }
    }
    u->weapon_choice = unit_can_shoot(u) ? 1 : 0;
}

i32 unit_equip_slot(unit* u, i32 slot) {
    if (slot < 0 || slot >= equipment_slot_count) return 0;
    if (u->equipment[slot] != 0) return 1;
    if (slot == slot_off_hand) {
        // A two-handed weapon leaves the off hand empty.
        const baseobject* main_hand = equipped_item(u, slot_main_hand);
        if (main_hand && item_type_row(main_hand->type).form >= form_two_handed_from) return 0;
    }
    const u16 item = first_in_bag(u, [u, slot](const baseobject& candidate) {
        return candidate.category == slot && unit_can_use(u, &candidate);
    });
    if (item == 0) return 0;
    bag_remove(u, item);
    u->equipment[slot] = item;
    return 1;
}

void unit_reload_ammo(unit* u) {
    baseobject* spent = item_at(u->ammo);
    const bool had_stack = spent != nullptr;
    const i32 type = had_stack ? spent->type : -1;
    const u16 poison = had_stack ? spent->poison : 0;
    // Incendiary arrows are not followed by other ammunition.
    const bool incendiary = had_stack && spent->bane == 0;
    if (spent) free_item(spent);
    u->ammo = 0;
    if (!incendiary) {
        u16 next = first_in_bag(u, [type, poison](const baseobject& item) {
            return is_ammunition(item) && item.type == type && item.poison == poison;
        });
        const baseobject* weapon = equipped_item(u, slot_ranged);
        if (next == 0)
            next = first_in_bag(u, [weapon](const baseobject& item) { return is_ammunition(item) && fits_weapon(item, weapon); });
        if (next != 0) {
            bag_remove(u, next);
            u->ammo = next;
        }
    }
    redraw_strip_of(u);
}

void unit_drink_potions(unit* u) {
    i32 threshold = 0;
    if (u->flags & unit_flag_balm_below_50) threshold = drink_below_50;
    else if (u->flags & unit_flag_balm_below_75) threshold = drink_below_75;
    else return;
    bool drank = false;
    while (u->health < threshold) {
        baseobject* balm = item_at(first_in_bag(u, [](const baseobject& item) { return item.type == type_healing_balm; }));
        if (!balm) break;
        float potency = item_potency(balm);
        // A flask the data gave no sensible potency holds nothing to drink.
        if (!(potency > 0.0f)) potency = 0.0f;
        const float wanted = static_cast<float>(100 - u->health / 16) * 0.1f;
        const float dose = wanted < potency ? wanted : potency;
        const i32 health = static_cast<i32>(static_cast<float>(u->health) + dose * 160.0f);
        u->health = static_cast<i16>(health < health_full ? health : health_full);
        set_item_potency(balm, potency - dose);
        if (potency - dose < balm_empty) balm->type = type_empty_jar;
        drank = true;
    }
    if (!drank) return;
    if (unit_in_player_group(u)) post_member_changed(u);
    post_current_bag_changed();
}
