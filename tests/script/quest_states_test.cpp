// Quest states and their map directives on a small fixture map.
#include "script/quest_states.h"

#include <cstring>
#include <string>
#include <vector>

#include "script/script_data.h"
#include "script_test.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace {

using script_test::script_file;

// here is the location SetUp makes current, and every directive below names location 5 or 6.
constexpr i32 here = 5;
constexpr i32 elsewhere = 6;

// The map arrays a directive writes, as one copy.
struct map_image {
    // Each vector is sized to the whole global array, so one image copies the whole map.
    std::vector<u32> cells = std::vector<u32>(cell_count);
    std::vector<static_sprite> sprites = std::vector<static_sprite>(static_sprite_capacity);
    std::vector<map_object> objects = std::vector<map_object>(map_object_capacity);

    // Copies the current global map arrays into a new image; restore writes an image back in the
    // same three parts.
    static map_image current() {
        map_image image;
        std::memcpy(image.cells.data(), cell_map, sizeof cell_map);
        std::memcpy(image.sprites.data(), static_sprites, sizeof static_sprites);
        std::memcpy(image.objects.data(), map_objects, sizeof map_objects);
        return image;
    }
    void restore() const {
        std::memcpy(cell_map, cells.data(), sizeof cell_map);
        std::memcpy(static_sprites, sprites.data(), sizeof static_sprites);
        std::memcpy(map_objects, objects.data(), sizeof map_objects);
    }
    bool operator==(const map_image& other) const {
        // Cells are compared as values, and sprites and objects are compared byte for byte.
        return cells == other.cells &&
               std::memcmp(sprites.data(), other.sprites.data(), sizeof static_sprites) == 0 &&
               std::memcmp(objects.data(), other.objects.data(), sizeof map_objects) == 0;
    }
};

// A location's map as its file holds it: a few cells with bits, and every
// static sprite and map object at a position of its own.
class quest_map : public script_file {
protected:
    map_image file_map;

    void SetUp() override {
        script_file::SetUp();
        std::memset(cell_map, 0, sizeof cell_map);
        // Only cell (10, 20) carries bits, namely blocked and 7, so MAP directives on it show what
        // their mask flips.
        cell_at(10, 20) = cell_blocked | 7;
        // Sprite i stands at x = i and object i at x = -i, so any move to another position can be
        // seen.
        for (i32 i = 0; i < static_sprite_capacity; ++i) static_sprites[i] = {1, 0, static_cast<i16>(i), 1};
        for (i32 i = 0; i < map_object_capacity; ++i) {
            map_objects[i] = {};
            map_objects[i].x = static_cast<i16>(-i);
        }
        // The file map is taken after the arrangement, and enter later restores from it.
        file_map = map_image::current();
        current_location = here;
    }
    void TearDown() override {
        current_location = -1;
        script_file::TearDown();
    }
    // Entering a location: its map comes from the file again, then every set
    // state is applied to it.
    void enter(i32 location) {
        // The location is set before the map is restored and the states are applied, so directives
        // are matched against the new location.
        current_location = location;
        file_map.restore();
        apply_known_quest_states();
    }
    // Quest state n with a text, loaded; returns the state.
    quest_state* state_with_text(i32 n, const std::string& text, bool set = false) {
        // The state is written into the script and then loaded, so it is read as the game reads
        // it.
        script.state(n, script.text(text), set);
        load();
        return quest_state_at(n);
    }
};

TEST_F(quest_map, EachDirectiveChangesTheCurrentMap) {
    const struct {
        const char* text;
        i32 sprite, object, row, col;  // what changes; -1 none
        i32 x, y;
        u32 cell;
    } cases[] = {
        {"LANDSCAPE=5,3,100,-20", 3, -1, -1, -1, 100, -20, 0},
        {"LANDSCAPE=5,999,7,8", 999, -1, -1, -1, 7, 8, 0},
        {"OBJECT=5,7,0x10,010", -1, 7, -1, -1, 16, 8, 0},
        {"MAP=5,10,20,0x1000", -1, -1, 10, 20, 0, 0, 7},
        {"MAP=5,10,20,0x80002000", -1, -1, 10, 20, 0, 0, cell_exit | cell_pile | cell_blocked | 7},
        {"MAP=5,255,159,6", -1, -1, 255, 159, 0, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        file_map.restore();
        quest_state* state = state_with_text(1, c.text);
        apply_quest_state(state);
        EXPECT_EQ(state->flags, quest_state_set);
        map_image expected = file_map;
        const i16 x = static_cast<i16>(c.x), y = static_cast<i16>(c.y);
        if (c.sprite >= 0) expected.sprites[c.sprite].x = x, expected.sprites[c.sprite].y = y;
        if (c.object >= 0) expected.objects[c.object].x = x, expected.objects[c.object].y = y;
        if (c.row >= 0) expected.cells[c.row * cell_cols + c.col] = c.cell;
        EXPECT_TRUE(map_image::current() == expected);
    }
}

TEST_F(quest_map, IntegersAreReadAsPercentIAndCutToTheirField) {
    const struct {
        const char* numbers;  // x and y of a LANDSCAPE= directive for sprite 1
        i16 x, y;
    } cases[] = {
        {"-5,+7", -5, 7},        {"0x1F,0X1f", 31, 31}, {"017,0", 15, 0},   {" 9,\t-0x10", 9, -16},
        {"65539,32768", 3, -32768}, {"-65536,4294967295", 0, -1}, {"8,2 and more", 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers);
        file_map.restore();
        apply_quest_state(state_with_text(1, std::string("LANDSCAPE=5,1,") + c.numbers));
        EXPECT_EQ(static_sprites[1].x, c.x);
        EXPECT_EQ(static_sprites[1].y, c.y);
    }
}

TEST_F(quest_map, ADirectiveThatDoesNotReadWholeOrNamesNothingOnTheMapChangesNothing) {
    // A space before a comma, a wrong separator, a missing or bad number, 08 as octal, row 256,
    // column 160, a negative index, a lowercase keyword or a space before = each leave the map as
    // it was. Location 6 waits for its own entry.
    const char* const texts[] = {
        "MAP=5,10,20",          "MAP=5,10 ,20,1",     "MAP=5;10;20;1",      "MAP=",
        "MAP=5,10,20,x",        "MAP=5,010,08,1",     "MAP=5,0x,20,1",      "MAP=5,,20,1",
        "MAP=5,256,20,1",       "MAP=5,10,160,1",     "MAP=5,-1,20,1",      "MAP=5,10,-1,1",
        "MAP=5,0x80000000,0,1", "LANDSCAPE=5,1000,1,1", "LANDSCAPE=5,-1,1,1", "OBJECT=5,1000,1,1",
        "OBJECT=5,0xFFFFFFFF,1,1", "map=5,10,20,1",   "MAP =5,10,20,1",     "MAP=6,10,20,1",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        quest_state* state = state_with_text(1, text);
        apply_quest_state(state);
        EXPECT_EQ(state->flags, quest_state_set);  // the state is set all the same
        EXPECT_TRUE(map_image::current() == file_map);
    }
}

TEST_F(quest_map, AStateWithoutTextOrWithAJournalLineSetsItsBitOnly) {
    script.state(0, fixture::none);
    script.state(1, script.text("Найти меч"));
    // State 2 starts with its hail bit, and applying it keeps that bit while adding the set bit.
    script.file.quest_states[2] = {quest_state_hail, 0, 6000};  // a text number outside the table
    load();
    for (i32 n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const u8 before = quest_state_at(n)->flags;
        apply_quest_state(quest_state_at(n));
        // The other bits survive, and only quest_state_set is added.
        EXPECT_EQ(quest_state_at(n)->flags, before | quest_state_set);
        EXPECT_TRUE(map_image::current() == file_map);
    }
    apply_quest_state(nullptr);  // a state number outside the table names no state
    EXPECT_TRUE(map_image::current() == file_map);
}

TEST_F(quest_map, TheJournalListsSetStatesWithATextThatIsNoDirective) {
    script.state(0, script.text("Найти меч"), true);
    script.state(1, script.text("Найти щит"));                 // not set
    script.state(2, fixture::none, true);                      // no text
    script.state(3, script.text("MAP=5,10,20,1"), true);       // a directive
    script.state(4, script.text("OBJECT=5,broken"), true);     // a directive that does not read
    script.state(5, script.text("Map=5,10,20,1"), true);       // no keyword: a journal line
    script.state(6, script.text(""), true);                    // an empty line is still a line
    script.file.quest_states[7] = {quest_state_set, 0, 6000};  // outside the text table
    load();
    // Only states 0, 5 and 6 are listed: each is set and its text is not a directive, even when
    // that text is empty.
    const bool listed[] = {true, false, false, false, false, true, true, false};
    for (i32 n = 0; n < 8; ++n) EXPECT_EQ(quest_state_in_journal(n), listed[n]) << n;
    // -1 and 300 name no state and answer false.
    EXPECT_FALSE(quest_state_in_journal(-1));
    EXPECT_FALSE(quest_state_in_journal(300));
}

TEST_F(quest_map, ADirectiveForAnotherLocationWaitsForItsEntry) {
    quest_state* moved = state_with_text(1, "OBJECT=6,4,300,400");
    apply_quest_state(moved);
    EXPECT_EQ(moved->flags, quest_state_set);
    EXPECT_TRUE(map_image::current() == file_map);
    enter(elsewhere);
    EXPECT_EQ(map_objects[4].x, 300);
    EXPECT_EQ(map_objects[4].y, 400);
    // The state is for location 6, so entering here again restores the file map without the move.
    enter(here);
    EXPECT_TRUE(map_image::current() == file_map);
}

TEST_F(quest_map, SettingAMapStateTwiceFlipsTheCellBackUntilTheNextEntry) {
    quest_state* state = state_with_text(1, "MAP=5,10,20,0x1000");
    apply_quest_state(state);
    EXPECT_EQ(cell_at(10, 20), 7u);
    // Each call XORs the mask again, whether or not the state is already set.
    apply_quest_state(state);  // already set: the XOR runs again
    EXPECT_EQ(cell_at(10, 20), cell_blocked | 7);
    // Entry restores the file map first, so the set state flips the cell exactly once, however
    // often the location is entered.
    enter(here);
    EXPECT_EQ(cell_at(10, 20), 7u);  // applied once
    enter(here);
    EXPECT_EQ(cell_at(10, 20), 7u);
}

TEST_F(quest_map, AClearedMapStateKeepsItsChangeUntilTheLocationIsEnteredAgain) {
    quest_state* state = state_with_text(1, "MAP=5,10,20,0x1000");
    apply_quest_state(state);
    state->flags &= static_cast<u8>(~quest_state_set);  // as a program clears it
    EXPECT_EQ(cell_at(10, 20), 7u);
    // Clearing the flag does not undo the change; only the fresh map read on entry drops it.
    enter(here);
    EXPECT_EQ(cell_at(10, 20), cell_blocked | 7);
}

TEST_F(quest_map, EntryAppliesTheSetStatesInStateOrder) {
    script.state(7, script.text("LANDSCAPE=5,3,70,70"), true);
    script.state(5, script.text("LANDSCAPE=5,3,50,50"), true);
    // The unset state is skipped on entry and stays unset.
    script.state(6, script.text("LANDSCAPE=5,3,60,60"));  // not set: skipped
    script.state(8, script.text("MAP=5,10,20,0x1000"), true);
    script.state(9, script.text("MAP=5,10,20,0x1001"), true);
    script.state(10, script.text("Найти меч"), true);
    script.state(299, script.text("OBJECT=5,2,-1,-2"), true);
    load();
    enter(here);
    // States are applied in number order rather than in the order they were written, so state 7
    // moves sprite 3 last.
    EXPECT_EQ(static_sprites[3].x, 70);  // state 7 after state 5
    EXPECT_EQ(static_sprites[3].y, 70);
    // Both masks are XORed in turn onto the cell from the file.
    EXPECT_EQ(cell_at(10, 20), (cell_blocked | 7) ^ 0x1000u ^ 0x1001u);
    // State 299 is still reached, and its directive moves object 2.
    EXPECT_EQ(map_objects[2].x, -1);
    EXPECT_EQ(map_objects[2].y, -2);
    EXPECT_EQ(quest_state_at(6)->flags, 0);
    for (const i32 n : {5, 7, 8, 9, 10, 299}) EXPECT_EQ(quest_state_at(n)->flags, quest_state_set) << n;
}

TEST_F(quest_map, AStateSetOnTheCurrentLocationShowsAgainAfterLeavingAndEntering) {
    quest_state* state = state_with_text(1, "LANDSCAPE=5,3,-7,9");
    apply_quest_state(state);
    EXPECT_EQ(static_sprites[3].x, -7);
    enter(elsewhere);
    // Entering elsewhere restores sprite 3 to its file position, x = 3.
    EXPECT_EQ(static_sprites[3].x, 3);
    enter(here);
    EXPECT_EQ(static_sprites[3].x, -7);
    EXPECT_EQ(static_sprites[3].y, 9);
}

}  // namespace
