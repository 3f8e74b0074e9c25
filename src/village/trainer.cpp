// The commander: every 1200 passes the garrison trains. Those not above the
// commander's level gain experience, and one who reaches the next level
// rises by one and spends the new points on the body and the weapons.
#include <cstdint>

#include "units/character_rules.h"
#include "units/units.h"
#include "village/garrison.h"
#include "village/post_support.h"
#include "village/village_posts.h"
#include "village/villages.h"

namespace {

constexpr i32 training_interval = 1200;
constexpr i32 training_experience = 100;
constexpr i32 raising_rounds = 4;
constexpr i32 trained_attributes[] = {attr_endurance, attr_strength, attr_dexterity};
// The fighting skills: unarmed, the weapons and the bow.
constexpr i32 trained_skills_end = skill_bow + 1;
constexpr i32 free_points_max = 0xFFFF;

bool trains(const unit* member, const unit* commander) {
    return member != commander && unit_is_able(member) && !unit_is_creature(member) &&
           member->level <= commander->level;
}

void raise_attribute(unit* u, i32 a) {
    const i32 cost = attribute_raise_cost(u, a);
    if (cost == 0) return;
    // The effective value rises with the base, so the skill limits of the
    // later rounds see it; the stats are recomputed at the end anyway.
    ++u->base_attributes[a];
    if (u->attributes[a] < UINT8_MAX) ++u->attributes[a];
    u->free_points = static_cast<u16>(u->free_points - cost);
}

// Only a skill the member has already learnt is trained.
void raise_skill(unit* u, i32 k) {
    if (u->skills[k] == 0 || !skill_can_raise(u, k)) return;
    ++u->skills[k];
    u->free_points = static_cast<u16>(u->free_points - 1);
}

void rise_one_level(unit* u) {
    const i32 points = u->free_points + free_points_per_level;
    u->free_points = static_cast<u16>(points < free_points_max ? points : free_points_max);
    u->level = static_cast<u8>(u->level + 1);
    u->next_level_experience = experience_for_level(u->level);
    for (i32 round = 0; round < raising_rounds; ++round) {
        for (const i32 a : trained_attributes) raise_attribute(u, a);
        for (i32 k = 0; k < trained_skills_end; ++k) raise_skill(u, k);
    }
    unit_recalc_stats(u);
}

void train(unit* u) {
    u->experience = u->experience <= INT32_MAX - training_experience ? u->experience + training_experience : INT32_MAX;
    if (u->experience >= u->next_level_experience && u->level < level_max) rise_one_level(u);
}

}  // namespace

void village_trainer(village* v) {
    const unit* commander = village_post_holder(v, post_commander);
    if (commander == nullptr) return;
    v->trainer_clock = count_down(v->trainer_clock);
    if (v->trainer_clock > 0) return;
    v->trainer_clock = training_interval;
    const group* garrison = (v ? village_defenders(*v) : nullptr);
    if (garrison == nullptr) return;
    const i32 members = group_member_count(garrison);
    for (i32 m = 0; m < members; ++m) {
        unit* member = group_member(garrison, m);
        if (trains(member, commander)) train(member);
    }
}
