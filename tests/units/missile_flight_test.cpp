// Missiles in flight: where they end (a wall, their life, the target), whom
// they pass over, the array closing up, and a building set on fire.
#include "missiles_fixture.h"

using namespace missile_tests;

namespace {

// ---------------------------------------------------------------- the flight

TEST_F(Missiles, AMissileEndsAtAWallOrWhenItsLifeRunsOut) {
    // The target is cleared only after the launch succeeds, so the missile flies with no unit to
    // stop at and only its life or a wall can end it.
    ASSERT_EQ(unit_launch_missile(archer), 1);
    archer->target = 0;
    // Aging comes first: a life of 10 flies 9 ticks of 32 pixels.
    const float start_x = missiles[0].x;
    // Nine updates, bow_range minus one, leave the arrow alive and 288 pixels east of its start.
    // The tenth update removes it before it moves again, which shows that the life counts down
    // before each move.
    for (i32 tick = 1; tick < bow_range; ++tick) missiles_update();
    ASSERT_EQ(missile_count, 1);
    EXPECT_NEAR(missiles[0].x - start_x, 9 * 32.0f, 0.5f);
    missiles_update();
    EXPECT_EQ(missile_count, 0);
    EXPECT_EQ(mark->health, health_full) << "with no target it passed over the mark";

    // Calling SetUp again rebuilds the world, the archer and the mark, so the wall case starts
    // with an empty missile array and a mark at full health.
    SetUp();
    // The wall stands three cells east, between the archer at column 60 and the mark at 66, so the
    // arrow must end within the first few updates.
    wall_column(archer_col + 3);
    const i32 ticks = shoot_mark(true);
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, 5);
    EXPECT_EQ(mark->health, health_full) << "the wall stopped it short of the mark";
}

TEST_F(Missiles, AMissilePassesOverAnyoneButItsShootersTarget) {
    ASSERT_EQ(unit_launch_missile(archer), 1);
    // The bystander stands where the probe lands after 30 sub-steps, short of the mark's cell. It
    // belongs to another group, so only the target rule keeps it unhurt.
    unit* bystander = bystander_under_path(2, 30);
    // The rolls are seeded for the mark's hit chance and dexterity. The bystander's health shows
    // it drew no hit, and the hurt mark shows the rolls were still there for the mark.
    seed_rolls(missiles[0].hit_chance, mark->attributes[attr_dexterity], true);
    EXPECT_GT(fly_until_gone(), 0);
    EXPECT_EQ(bystander->health, health_full);
    EXPECT_LT(mark->health, health_full);

    // A target that is already dying does not stop it either.
    SetUp();
    // A mark already dying is passed over like anyone else, so the arrow uses its whole life:
    // shoot_mark returns bow_range.
    mark->action = action_dying;
    EXPECT_EQ(shoot_mark(true), bow_range);
    EXPECT_EQ(mark->health, health_full);
}

TEST_F(Missiles, ItHitsWhomeverTheShooterTargetsNow) {
    ASSERT_EQ(unit_launch_missile(archer), 1);
    unit* other = bystander_under_path(2, 30);
    // The retarget comes after the launch. The hit on `other` shows the missile reads its
    // shooter's current target while in flight, not a target copied at launch.
    archer->target = static_cast<i16>(unit_id_of(other));
    seed_rolls(missiles[0].hit_chance, other->attributes[attr_dexterity], true);
    EXPECT_GT(fly_until_gone(), 0);
    EXPECT_LT(other->health, health_full);
    EXPECT_EQ(mark->health, health_full);
}

TEST_F(Missiles, ALifeOfOneEndsBeforeItMoves) {
    // Both life 1 and life 0 end on the first update without a hit or a move.
    for (const u8 life : {u8{1}, u8{0}}) {
        SCOPED_TRACE(int(life));
        // Emptying the array each pass puts the launch in slot 0, where the life is set.
        missile_count = 0;
        ASSERT_EQ(unit_launch_missile(archer), 1);
        missiles[0].life = life;
        missiles_update();
        EXPECT_EQ(missile_count, 0);
    }
}

TEST_F(Missiles, ARemovedMissileLetsTheLaterOnesCloseUp) {
    archer->target = 0;
    for (i32 k = 0; k < 4; ++k) ASSERT_EQ(unit_launch_missile(archer), 1);
    // Each slot's poison holds its launch index, so the test can tell which missile sits where
    // after the array closes up.
    for (i32 k = 0; k < 4; ++k) missiles[k].poison = static_cast<u16>(k);
    // Slots 1 and 2 end this pass. The survivor from slot 3 moves into slot 1, and its life of
    // bow_range minus one shows it was still aged in the same pass rather than skipped.
    missiles[1].life = 1;
    missiles[2].life = 1;
    missiles_update();
    ASSERT_EQ(missile_count, 2);
    EXPECT_EQ(missiles[0].poison, 0);
    EXPECT_EQ(missiles[1].poison, 3);
    EXPECT_EQ(missiles[1].life, bow_range - 1) << "the one that moved up was updated in the same pass";
}

TEST_F(Missiles, ACountOutsideTheArrayIsKeptInside) {
    // All lives are 3, so nothing ends this pass and the count after the update is exactly the
    // clamped value.
    missile_count = 5000;
    for (missile& m : missiles) m.life = 3;
    missiles_update();
    EXPECT_EQ(missile_count, missile_capacity);
    // A negative count is clamped to 0, and the next launch then fills slot 0 normally.
    missile_count = -4;
    missiles_update();
    EXPECT_EQ(missile_count, 0);
    EXPECT_EQ(unit_launch_missile(archer), 1);
    EXPECT_EQ(missile_count, 1);
}

// ---------------------------------------------------------------- buildings

class MissilesAtBuildings : public Missiles {
public:
    // The defenders' group index, used both as the village's defender group and as an index into
    // groups.
    static constexpr i32 defenders = 6;
    village the_village{};
    // The index of the house's map object, set in SetUp by add_map_object.
    i32 object = -1;

    void SetUp() override {
        Missiles::SetUp();
        // The headman's house stands as map object 0 over the mark's cell
        // (the mark steps aside).
        cell_clear_occupant(row, mark_col);
        const map_point centre = centre_of(row, mark_col);
        location_fixture::object_set_data house_set;
        // A 40 by 40 body placed with its corner 20 pixels up and left of the cell centre, so the
        // house covers the centre of the mark's cell.
        house_set.body = location_fixture::solid8(40, 40, 1);
        location_fixture::set_object_set(30, house_set);
        object = location_fixture::add_map_object(30, centre.x - 20, centre.y - 20, 0, object_targetable);
        the_village = {};
        // Every slot is blanked with a first field of -1 before the headman's slot gets the house.
        // The healer's slot names the same object but keeps -1, which the last test treats as no
        // building.
        for (building_slot& s : the_village.slots) s = {-1, 0, 0, 0, 0};
        the_village.slots[slot_headman_house] = {0, building_standing, static_cast<u16>(object), 0, 0};
        the_village.slots[slot_healer_house] = {-1, 0, static_cast<u16>(object), 0, 0};
        the_village.defenders = defenders;
        groups[defenders].sides = side_village_defenders;
        groups[defenders].hostility = 0x01;
        current_village = &the_village;
        // A building target is stored as the negative of object plus one, so map object 0 becomes
        // -1.
        archer->target = static_cast<i16>(-(object + 1));
        // Pointing the destination at the mark's column aims the arrow at the house.
        archer->dest_col = mark_col;
        items[stack].bane = 0;  // fire arrows
    }
    const building_slot& house() const { return the_village.slots[slot_headman_house]; }
};

TEST_F(MissilesAtBuildings, AFireArrowSetsTheBuildingOnFireFortyTimesInAHundred) {
    struct fire_case {
        const char* what;
        i8 bane;
        bool roll_burns;
        bool burns;
    } cases[] = {
        {"a fire arrow, lucky", 0, true, true},
        {"a fire arrow, unlucky", 0, false, false},
        {"a plain arrow sets nothing on fire", -1, true, false},
    };
    for (const fire_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // One step past building_stage_first tells a fire apart from no fire: a fire sets the
        // state to building_standing and the timer to 1.
        the_village.slots[slot_headman_house].state = building_stage_first + 1;
        items[stack].bane = c.bane;
        ASSERT_EQ(unit_launch_missile(archer), 1);
        // seed_fire_roll makes the next pick below 100 fall under missile_fire_chance or not,
        // which decides the lucky and unlucky cases.
        seed_fire_roll(c.roll_burns);
        const i32 ticks = fly_until_gone();
        EXPECT_GT(ticks, 0);
        EXPECT_LT(ticks, bow_range) << "it ends at the building";
        EXPECT_EQ(house().state, c.burns ? building_standing : building_stage_first + 1);
        EXPECT_EQ(house().timer, c.burns ? 1 : 0);
        // The alarm and enemy group are expected in every case, including the unlucky roll and the
        // plain arrow.
        EXPECT_EQ(groups[defenders].alarm, 1) << "the defenders turn on the shooter's group";
        EXPECT_EQ(groups[defenders].enemy_group, player_group_index);
        // The building order stays after the hit, unlike the dropped target in the next test.
        EXPECT_EQ(archer->target, -(object + 1)) << "the order stands";
    }
}

TEST_F(MissilesAtBuildings, AnObjectThatCannotBeShotAtDropsTheTarget) {
    struct drop_case {
        const char* what;
        void (*spoil)(MissilesAtBuildings*);
    } cases[] = {
        {"no village here", [](MissilesAtBuildings*) { current_village = nullptr; }},
        {"an object not to be shot at", [](MissilesAtBuildings* t) { map_objects[t->object].flags = 0; }},
        {"an object beyond the location's", [](MissilesAtBuildings*) { map_object_count = 0; }},
    };
    for (const drop_case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(unit_launch_missile(archer), 1);
        // Each spoiler runs after the launch succeeds, so only the flight's handling of the target
        // is tested.
        c.spoil(this);
        // Once the target is dropped, the arrow flies its full life and stops at nothing, and the
        // defenders stay calm.
        EXPECT_EQ(fly_until_gone(), bow_range) << "harmless to the end of its life";
        EXPECT_EQ(archer->target, 0);
        EXPECT_EQ(house().timer, 0);
        EXPECT_EQ(groups[defenders].alarm, 0);
    }
}

TEST_F(MissilesAtBuildings, APileNamedByAGoOrderIsNoBuilding) {
    // Walking to open pile 0 while the arrow flies: the target -1 names a
    // pile, not map object 0.
    ASSERT_EQ(unit_launch_missile(archer), 1);
    // Under order_go the same -1 target names pile 0, so the arrow ignores map object 0 and the
    // target is left as it is.
    archer->mode = order_go;
    seed_fire_roll(true);
    EXPECT_EQ(fly_until_gone(), bow_range);
    EXPECT_EQ(archer->target, -1) << "the go order keeps its pile";
    EXPECT_EQ(house().timer, 0);
    EXPECT_EQ(groups[defenders].alarm, 0);
}

TEST_F(MissilesAtBuildings, AnObjectInNoSlotOnlyStopsTheArrow) {
    // Pointing the headman's slot at object 40 leaves map object 0 only in the healer's blanked
    // slot. The arrow still stops at the object, but nothing burns and no alarm is raised.
    the_village.slots[slot_headman_house].object = 40;
    ASSERT_EQ(unit_launch_missile(archer), 1);
    seed_fire_roll(true);
    EXPECT_LT(fly_until_gone(), bow_range);
    EXPECT_EQ(the_village.slots[slot_healer_house].timer, 0) << "a slot without a building is no building";
    EXPECT_EQ(groups[defenders].alarm, 0);
}

}  // namespace
