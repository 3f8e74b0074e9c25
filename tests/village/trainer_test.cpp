// The commander: the training clock, who trains, and how a trainee who
// reaches the next level spends its points.
#include <gtest/gtest.h>

#include "units/character_rules.h"
#include "units/units.h"
#include "village/post_world.h"
#include "village/village_posts.h"
#include "village/villages.h"

using namespace test_support;

namespace {

class Trainer : public SpecialistWorld {
protected:
    void SetUp() override {
        SpecialistWorld::SetUp();
        commander().level = 3;
        the_village().trainer_clock = 1;  // training in the next pass
    }
    static unit& commander() { return holder(post_commander); }
    static i32 clock() { return the_village().trainer_clock; }
};

TEST_F(Trainer, TheGarrisonTrainsEvery1200Passes) {
    the_village().trainer_clock = 3;
    village_trainer(&the_village());
    village_trainer(&the_village());
    EXPECT_EQ(clock(), 1);
    EXPECT_EQ(i32{fighter(0).experience}, 0);
    village_trainer(&the_village());
    EXPECT_EQ(clock(), 1200);
    EXPECT_EQ(i32{fighter(0).experience}, 100);
    for (i32 pass = 0; pass < 1199; ++pass) village_trainer(&the_village());
    EXPECT_EQ(i32{fighter(0).experience}, 100);
    village_trainer(&the_village());
    EXPECT_EQ(i32{fighter(0).experience}, 200);
    EXPECT_EQ(clock(), 1200);
}

TEST_F(Trainer, OnlyAbleHumansUpToTheCommandersLevelTrain) {
    struct trainee_case {
        const char* who;
        void (*arrange)(unit&);
        bool trains;
    };
    const trainee_case cases[] = {
        {"a fighter below the commander's level", [](unit& u) { u.level = 1; }, true},
        {"a fighter of the commander's level", [](unit& u) { u.level = 3; }, true},
        {"a fighter one level above", [](unit& u) { u.level = 4; }, false},
        {"a creature", [](unit& u) { u.kind = 'W'; }, false},
        {"a dead fighter", [](unit& u) { u.kind |= kind_removed; }, false},
        {"a dying fighter", [](unit& u) { u.action = action_dying_third; }, false},
    };
    for (const trainee_case& c : cases) {
        SetUp();
        unit& u = fighter(0);
        c.arrange(u);
        u.next_level_experience = experience_for_level(u.level);
        village_trainer(&the_village());
        EXPECT_EQ(i32{u.experience}, c.trains ? 100 : 0) << c.who;
    }
    // The commander trains the others, not himself.
    SetUp();
    village_trainer(&the_village());
    EXPECT_EQ(i32{commander().experience}, 0);
    EXPECT_EQ(i32{holder(post_smith).experience}, 100);  // the other posts train too
}

TEST_F(Trainer, NobodyTrainsWithoutAnAbleCommander) {
    const struct {
        const char* why;
        void (*arrange)();
    } cases[] = {
        {"the post is vacant", [] { the_village().specialist[post_commander] = 0; }},
        {"the post names no unit", [] { the_village().specialist[post_commander] = 65535; }},
        {"the commander is dead", [] { commander().kind |= kind_removed; }},
    };
    for (const auto& c : cases) {
        SetUp();
        c.arrange();
        village_trainer(&the_village());
        EXPECT_EQ(i32{fighter(0).experience}, 0) << c.why;
        EXPECT_EQ(clock(), 1) << c.why;
    }
    // Without a garrison the clock still runs.
    SetUp();
    the_village().defenders = 255;
    village_trainer(&the_village());
    EXPECT_EQ(clock(), 1200);
    EXPECT_EQ(i32{fighter(0).experience}, 0);
}

TEST_F(Trainer, ATraineeRisesOneLevelAndSpendsItsPointsRoundByRound) {
    unit& u = fighter(0);
    u.level = 1;
    u.experience = 50;
    u.next_level_experience = 100;
    u.skills[skill_sword] = 20;
    u.skills[skill_bow] = 10;
    village_trainer(&the_village());
    EXPECT_EQ(u.level, 2);
    EXPECT_EQ(i32{u.experience}, 150);
    EXPECT_EQ(i32{u.next_level_experience}, 300);
    // 25 points: three rounds of endurance, strength and dexterity (2 each)
    // and sword and bow (1 each) take 24; the fourth round affords the sword
    // alone. Skills never learnt stay untrained.
    EXPECT_EQ(u.base_attributes[attr_endurance], 53);
    EXPECT_EQ(u.base_attributes[attr_strength], 53);
    EXPECT_EQ(u.base_attributes[attr_dexterity], 53);
    EXPECT_EQ(u.base_attributes[attr_intelligence], 50);
    EXPECT_EQ(u.skills[skill_sword], 24);
    EXPECT_EQ(u.skills[skill_bow], 13);
    EXPECT_EQ(u.skills[skill_unarmed], 0);
    EXPECT_EQ(i32{u.free_points}, 0);
    // The stats are recomputed from the new base values.
    EXPECT_EQ(u.attributes[attr_endurance], 53);
}

TEST_F(Trainer, AtMostOneLevelATraining) {
    unit& u = fighter(0);
    u.level = 1;
    u.experience = 900;
    u.next_level_experience = 100;
    village_trainer(&the_village());
    EXPECT_EQ(u.level, 2);
    EXPECT_EQ(i32{u.next_level_experience}, 300);
    EXPECT_EQ(i32{u.free_points}, 25 - 3 * 2 * 4);  // no skills: only the body
}

TEST_F(Trainer, RaisesStopAtTheLimits) {
    unit& u = fighter(0);
    u.experience = 99;
    u.next_level_experience = 100;
    u.base_attributes[attr_endurance] = 150;     // trained to the end
    u.skills[skill_sword] = 100;
    u.skills[skill_crossbow] = 49;               // limit 12 + 50 = 62
    u.effect_timer = 0;
    village_trainer(&the_village());
    EXPECT_EQ(u.base_attributes[attr_endurance], 150);
    EXPECT_EQ(u.skills[skill_sword], 100);
    // Four rounds: strength and dexterity 2 each, the crossbow 1.
    EXPECT_EQ(u.base_attributes[attr_strength], 54);
    EXPECT_EQ(u.skills[skill_crossbow], 53);
    EXPECT_EQ(i32{u.free_points}, 25 - 4 * 5);

    // While a potion acts nothing can be raised: the level and points stay.
    SetUp();
    unit& w = fighter(1);
    w.experience = 99;
    w.next_level_experience = 100;
    w.effect_timer = 10;
    village_trainer(&the_village());
    EXPECT_EQ(w.level, 2);
    EXPECT_EQ(i32{w.free_points}, 25);
    EXPECT_EQ(w.base_attributes[attr_strength], 50);
}

}  // namespace
