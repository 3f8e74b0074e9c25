// A save slot is outside input: a file that is not a whole slot, or whose
// records name what does not exist, is refused with a message naming it, and
// the game that ran before stands as it was. And a save that fails (a full
// disk, a size limit, a sync or a rename that fails) leaves the old slot and
// the old names as they were, loadable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "base/cp866.h"
#include "data/save_slots.h"
#include "gfx/fonts.h"
#include "platform/headless/headless.h"
#include "saved_game_fixture.h"
#include "shell/game_modes.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/load_game.h"
#include "shell/menu_tables.h"
#include "shell/winmain.h"
#include "support/queued_texts.h"
#include "sample/sample_world_world.h"
#include "support/save_slot_writer.h"
#include "ui/bag_strip.h"
#include "ui/panels.h"
#include "ui/selection.h"
#include "ui/status_line.h"
#include "units/units.h"
#include "world/locations.h"
#include "world/travel.h"
#include "world/world_map.h"

namespace {

namespace fs = std::filesystem;
namespace folk = sample_world::folk;
using test_support::first_difference;
using test_support::world_now;

constexpr i32 slot = 5;
constexpr float no_number = std::numeric_limits<float>::quiet_NaN();

// What the player sees of the running game, besides its world.
struct interface_state {
    i32 panel, paused, scroll, location, ticks, mode;
    unit* current;
    unit* selected[selection_size];
    bool operator==(const interface_state& o) const {
        return panel == o.panel && paused == o.paused && scroll == o.scroll && location == o.location &&
               ticks == o.ticks && mode == o.mode && current == o.current &&
               std::equal(selected, selected + selection_size, o.selected);
    }
};

interface_state interface_now() {
    interface_state s{panel_mode, game_paused, bag_scroll, current_location, game_ticks, game_mode, current_unit, {}};
    std::copy(selection, selection + selection_size, s.selected);
    return s;
}

// A tick of the load or save list with the slot clicked.
void click_the_slot(i32 list_mode) {
    game_mode = list_mode;
    mouse_x = (save_slot_rects[slot].x1 + save_slot_rects[slot].x2) / 2;
    mouse_y = (save_slot_rects[slot].y1 + save_slot_rects[slot].y2) / 2;
    mouse_clicks = 1;
    click_latch = 0;
    game_tick();
}

// What stands where the status line's text goes, "" for nothing.
std::string status_line_text() {
    const auto texts = test_support::queued_texts();
    const test_support::queued_text* said = test_support::text_at(texts, status_text_x, status_text_y);
    return said ? said->text : "";
}

class SaveSlotDamage : public test_support::saved_game_test {
protected:
    void SetUp() override {
        saved_game_test::SetUp();
        // The running game shows something a load would change.
        select_unit(&units[folk::companion], 1, 0);
        panel_mode = panel_character;
        bag_scroll = 4;
    }
    // Loads the slot, which must be refused, the running game untouched.
    void expect_refused(const std::string& what) {
        SCOPED_TRACE(what);
        const auto world = world_now();
        const interface_state shown = interface_now();
        EXPECT_EQ(load_game(slot), 0);
        EXPECT_EQ(quit_requested, 0) << exit_message;
        EXPECT_NE(std::string(load_refusal).find("HEDRAN2.SA5"), std::string::npos) << load_refusal;
        EXPECT_EQ(first_difference(*world, *world_now()), -1);
        EXPECT_TRUE(interface_now() == shown);
    }
};

struct damage {
    const char* fault;  // what the checks name; "" for a slot they pass
    std::function<void(save_slot_image&)> make;
};

// The first item of the hero's bag, and a record nobody uses.
u16 hero_item(const save_slot_image& image) { return image.units[0].bag[0]; }
u16 free_item(const save_slot_image& image) {
    for (u16 i = item_count - 1; i > 0; --i)
        if (image.items[i].category < 0) return i;
    return 0;
}
i32 creature_unit(const save_slot_image& image) {
    for (i32 i = 0; i < unit_count; ++i)
        if (image.units[i].kind & kind_creature) return i;
    return -1;
}

const damage damages[] = {
    // The header.
    {"more missiles than the array holds", [](save_slot_image& s) { s.header.missile_count = 101; }},
    {"more missiles than the array holds", [](save_slot_image& s) { s.header.missile_count = -1; }},
    {"more location piles than the array holds", [](save_slot_image& s) { s.header.location_pile_count = 201; }},
    {"a ship on no location", [](save_slot_image& s) { s.header.ship_location = 100; }},
    {"a ship on no location", [](save_slot_image& s) { s.header.ship_location = -2; }},
    {"a journey of no steps", [](save_slot_image& s) { s.header.travel_steps_left = -1; }},
    {"a journey of no steps", [](save_slot_image& s) { s.header.travel_step_y = no_number; }},
    {"the party's marker off the world map", [](save_slot_image& s) { s.header.party_map_x = no_number; }},
    {"the party's marker off the world map", [](save_slot_image& s) { s.header.party_map_y = 1e9f; }},
    {"a journey's end off the world map", [](save_slot_image& s) { s.header.travel_target_x = 1024; }},
    // The party and its hero.
    {"the party is not led by the hero", [](save_slot_image& s) { s.groups[0].count = 0; }},
    {"the party is not led by the hero", [](save_slot_image& s) { s.groups[0].count = 8; }},
    {"the party is not led by the hero", [](save_slot_image& s) { s.groups[0].first_unit = 1; }},
    {"the party stands on no location", [](save_slot_image& s) { s.groups[0].location_id = 0; }},
    {"the party stands on no location", [](save_slot_image& s) { s.groups[0].location_id = 100; }},
    {"", [](save_slot_image& s) { s.groups[0].location_id = 5; }},  // a place this data has no map of
    {"the hero is no living human of the party", [](save_slot_image& s) { s.units[0].kind |= kind_removed; }},
    {"the hero is no living human of the party", [](save_slot_image& s) { s.units[0].kind = 'Z'; }},
    {"the hero is no living human of the party", [](save_slot_image& s) { s.units[0].group_index = 3; }},
    // Its members: records in use of the party (units 2-6 are records nobody
    // uses: standing, of group 0, without health).
    {"a party member that is nobody", [](save_slot_image& s) { s.groups[0].count = 7; }},
    {"a party member that is nobody", [](save_slot_image& s) { s.groups[0].count = 3; }},
    {"a party member that is nobody", [](save_slot_image& s) { s.units[1].health = 0; }},
    {"a party member of another group", [](save_slot_image& s) { s.units[1].group_index = 3; }},
    // Where the units stand: loading centres the view on the hero's pixels.
    {"a unit off the map's pixels", [](save_slot_image& s) { s.units[0].sprite_x = 0x7FFFFF80; }},
    {"a unit off the map's pixels", [](save_slot_image& s) { s.units[0].cell_x = 0x7FFFFF80; }},
    {"a unit off the map's pixels", [](save_slot_image& s) { s.units[0].cell_x = INT32_MIN + 5; }},
    {"a unit off the map's pixels", [](save_slot_image& s) { s.units[0].sprite_y = -145; }},
    {"a unit off the map's pixels", [](save_slot_image& s) { s.units[15].cell_y = 4113; }},
    {"a unit off the map's pixels", [](save_slot_image& s) { s.units[15].sprite_x = 9310; }},
    {"a unit off the map's pixels", [](save_slot_image& s) { s.units[1999].cell_x = -1; }},
    // Items.
    {"an item index outside the table", [](save_slot_image& s) { s.units[1].equipment[1] = 9000; }},
    {"a free item named", [](save_slot_image& s) { s.units[1].bag[41] = free_item(s); }},
    {"an item named twice", [](save_slot_image& s) { s.units[1].bag[41] = hero_item(s); }},
    {"an item named twice", [](save_slot_image& s) { s.units[0].ammo = hero_item(s); }},
    {"an item named twice", [](save_slot_image& s) { s.villages[0].merchant_goods[31] = hero_item(s); }},
    {"an item named twice",
     [](save_slot_image& s) {
         s.world_piles[999] = s.world_piles[0];
         s.world_piles[999].items[0] = hero_item(s);
     }},
    // Units and groups.
    {"a unit of a group outside the table", [](save_slot_image& s) { s.units[15].group_index = 255; }},
    {"a unit's target outside the tables", [](save_slot_image& s) { s.units[15].target = 2001; }},
    {"a unit's target outside the tables", [](save_slot_image& s) { s.units[15].target = -1001; }},
    {"a unit off the cell map", [](save_slot_image& s) { s.units[15].col = 160; }},
    {"a unit off the cell map", [](save_slot_image& s) { s.units[15].dest_col = 200; }},
    {"a unit's facing is no direction", [](save_slot_image& s) { s.units[15].facing = 8; }},
    {"a unit's facing is no direction", [](save_slot_image& s) { s.units[15].facing = -1; }},
    {"a unit's body type outside the tables", [](save_slot_image& s) { s.units[15].body_type = 10; }},
    {"a unit's body type outside the tables", [](save_slot_image& s) { s.units[creature_unit(s)].body_type = 30; }},
    {"a unit's path step is no direction",
     [](save_slot_image& s) {
         s.units[15].path[0] = 3;
         s.units[15].path[1] = 9;
     }},
    {"a unit's waypoint outside its group's points", [](save_slot_image& s) { s.units[15].waypoints[0] = 56; }},
    {"a group of fewer than no members", [](save_slot_image& s) { s.groups[1].count = -1; }},
    {"a group's members outside the units", [](save_slot_image& s) { s.groups[1].first_unit = 1999; }},
    {"a group fights a group outside the table",
     [](save_slot_image& s) {
         s.groups[1].alarm = 1;
         s.groups[1].enemy_group = 255;
     }},
    {"a group's point off the cell map", [](save_slot_image& s) { s.groups[1].points[55].col = 160; }},
    // Piles.
    {"a pile on no location", [](save_slot_image& s) { s.world_piles[0].location = 100; }},
    {"a pile off the cell map", [](save_slot_image& s) { s.world_piles[0].col = 160; }},
    {"a pile's holder outside the tables", [](save_slot_image& s) { s.world_piles[0].owner_object = -2; }},
    {"a pile copied from no world pile", [](save_slot_image& s) { s.location_piles[0].template_index = 1000; }},
    // Villages, raiders, missiles, the world map.
    {"a village's defenders outside the groups", [](save_slot_image& s) { s.villages[0].defenders = 255; }},
    {"a village on no location", [](save_slot_image& s) { s.villages[0].location = 100; }},
    {"a village of more building slots than it holds", [](save_slot_image& s) { s.villages[0].extra_slots = 113; }},
    {"a building of no type or state", [](save_slot_image& s) { s.villages[0].slots[0].type = 63; }},
    {"a building of no type or state", [](save_slot_image& s) { s.villages[0].slots[0].state = 7; }},
    {"a building on no map object", [](save_slot_image& s) { s.villages[0].slots[0].object = 1000; }},
    {"a village post held by no unit", [](save_slot_image& s) { s.villages[0].specialist[2] = 2000; }},
    {"a smith forging no product", [](save_slot_image& s) { s.villages[0].smith_product = 39; }},
    {"a raider party of a group outside the table", [](save_slot_image& s) { s.raider_parties[0].group = 255; }},
    {"a raider party off the world map",
     [](save_slot_image& s) {
         s.raider_parties[0].group = 2;
         s.raider_parties[0].world_row = 24;
     }},
    {"a raider party holding no location", [](save_slot_image& s) { s.raider_parties[0].held_location = 100; }},
    {"a missile of a shooter outside the tables",
     [](save_slot_image& s) {
         s.header.missile_count = 1;
         s.missiles[0].shooter = 2000;
     }},
    {"a missile of a shooter outside the tables",
     [](save_slot_image& s) {
         s.header.missile_count = 1;
         s.missiles[0].side = 255;
     }},
    {"a missile at no position",
     [](save_slot_image& s) {
         s.header.missile_count = 1;
         s.missiles[0].x = no_number;
     }},
    {"a world cell naming no location", [](save_slot_image& s) { s.world_map[4 * 7 + cell_icon] = 100; }},
    {"a world cell naming no location", [](save_slot_image& s) { s.world_map[4 * 7 + cell_arrival] = 100; }},
    {"a world cell of no terrain", [](save_slot_image& s) { s.world_map[4 * 7 + cell_terrain] = 9; }},
};

TEST_F(SaveSlotDamage, ASlotWhoseRecordsNameWhatDoesNotExistIsRefused) {
    const auto sound = world_now();
    ASSERT_EQ(save_slot_fault(*sound), nullptr);
    ASSERT_GT(sound->header.location_pile_count, 0);
    for (const damage& d : damages) {
        auto image = fixture::empty_save_slot();
        *image = *sound;
        d.make(*image);
        const char* fault = save_slot_fault(*image);
        EXPECT_STREQ(fault ? fault : "", d.fault);
        ASSERT_TRUE(fixture::write_save_slot(dir(), slot, *image));
        expect_refused(d.fault);
    }
}

// What the checks must let through: a member of the party may lie dying or
// dead, and a unit may stand at the very edges of the map's pixels.
TEST_F(SaveSlotDamage, DeadMembersAndUnitsAtTheMapsEdgesLoad) {
    const auto sound = world_now();
    const damage sound_slots[] = {
        {"a member dying",
         [](save_slot_image& s) {
             s.units[1].action = action_dying;
             s.units[1].health = 0;
         }},
        {"a member dead and gone",
         [](save_slot_image& s) {
             s.units[1].kind |= kind_removed;
             s.units[1].action = action_dead;
             s.units[1].health = 0;
         }},
        {"a unit at the map's far corner",
         [](save_slot_image& s) {
             s.units[1999].cell_x = s.units[1999].sprite_x = 9309;
             s.units[1999].cell_y = s.units[1999].sprite_y = 4112;
         }},
        {"a human's drawing origin above and left of the map",
         [](save_slot_image& s) {
             s.units[1999].sprite_x = -127;
             s.units[1999].sprite_y = -144;
         }},
    };
    for (const damage& d : sound_slots) {
        SCOPED_TRACE(d.fault);
        auto image = fixture::empty_save_slot();
        *image = *sound;
        d.make(*image);
        EXPECT_EQ(save_slot_fault(*image), nullptr);
        ASSERT_TRUE(fixture::write_save_slot(dir(), slot, *image));
        EXPECT_EQ(load_game(slot), 1) << load_refusal;
    }
}

TEST_F(SaveSlotDamage, AFileThatIsNoWholeSlotIsRefused) {
    const std::vector<u8> sound = fixture::save_slot_bytes(*world_now());
    const struct {
        const char* what;
        std::vector<u8> bytes;
    } files[] = {
        {"empty", {}},
        {"a byte short", std::vector<u8>(sound.begin(), sound.end() - 1)},
        {"a byte more", [&] {
             std::vector<u8> more = sound;
             more.push_back(0);
             return more;
         }()},
        {"a world database", std::vector<u8>(838812)},
    };
    for (const auto& f : files) {
        folder.write(fixture::save_slot_name(slot), f.bytes);
        expect_refused(f.what);
    }
    fs::remove(folder.file(fixture::save_slot_name(slot)));
    fs::create_directory(folder.file(fixture::save_slot_name(slot)));
    expect_refused("a folder");
}

// A slot that is there but cannot be opened is no empty slot: it is refused
// with a message naming it.
TEST_F(SaveSlotDamage, ASlotThatCannotBeOpenedIsRefusedNamingIt) {
    const fs::path file = folder.file(fixture::save_slot_name(slot));
    const std::string cannot_open = "не открывается"_cp866z;
    fs::create_symlink(file.filename(), file);
    expect_refused("a link to itself");
    EXPECT_NE(std::string(load_refusal).find(cannot_open), std::string::npos);
    fs::remove(file);
    fs::create_symlink("HEDRAN2.NONE", file);
    expect_refused("a link to nothing");
    EXPECT_NE(std::string(load_refusal).find(cannot_open), std::string::npos);
    fs::remove(file);
    // Only a user other than the superuser is kept from reading a file.
    if (::geteuid() != 0) {
        ASSERT_TRUE(fixture::write_save_slot(dir(), slot, *world_now()));
        fs::permissions(file, fs::perms::none);
        expect_refused("a file the user may not read");
        EXPECT_NE(std::string(load_refusal).find(cannot_open), std::string::npos);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    // A slot that is not there was never saved: nothing is said.
    EXPECT_EQ(load_game(slot), 0);
    EXPECT_STREQ(load_refusal, "");
}

// The refusal shows on the menu where the status line stands, and the game
// that ran is there to continue.
TEST_F(SaveSlotDamage, TheMenuSaysWhyAndTheGameGoesOn) {
    auto image = world_now();
    image->units[0].kind |= kind_removed;
    ASSERT_TRUE(fixture::write_save_slot(dir(), slot, *image));
    const auto world = world_now();
    click_the_slot(mode_load_list);
    ASSERT_EQ(game_mode, mode_enter_menu);
    mouse_clicks = 0;
    click_latch = 0;
    game_tick();
    ASSERT_EQ(game_mode, mode_main_menu);
    EXPECT_NE(status_line_text().find("HEDRAN2.SA5"), std::string::npos);
    EXPECT_EQ(first_difference(*world, *world_now()), -1);
    EXPECT_EQ(game_in_progress, 1);
}

// ---------------------------------------------------------------- saves that fail

void lift_file_faults() {
    namespace hl = plat::headless;
    hl::set_disk_space(std::numeric_limits<std::size_t>::max());
    hl::set_file_size_limit(std::numeric_limits<std::size_t>::max());
    hl::fail_file_sync(false);
    hl::fail_file_rename(false);
}

class FailedSave : public test_support::saved_game_test {
protected:
    std::vector<u8> old_slot, old_names;
    void SetUp() override {
        saved_game_test::SetUp();
        ASSERT_EQ(save_game(slot, "the old game"), 1);
        old_slot = slot_file(slot);
        old_names = file("HEDRAN2.SAV");
        play_ticks(20);
    }
    // The save failed: the old slot, its name and the names file stand, no
    // temporary is left, and the old game loads.
    void expect_old_slot_stands() {
        EXPECT_EQ(slot_file(slot), old_slot);
        EXPECT_EQ(file("HEDRAN2.SAV"), old_names);
        EXPECT_STREQ(save_slot_names[slot], "the old game");
        for (const fs::directory_entry& entry : fs::directory_iterator(dir()))
            EXPECT_NE(entry.path().extension(), ".new") << entry.path();
        lift_file_faults();
        ASSERT_EQ(load_game(slot), 1) << load_refusal;
        EXPECT_EQ(test_support::first_difference(fixture::save_slot_bytes(*world_now()), old_slot), -1);
    }
};

TEST_F(FailedSave, AFullDiskOrASizeLimitLeavesTheOldSlotLoadable) {
    const struct {
        const char* what;
        std::function<void()> inject;
    } failures[] = {
        {"a full disk", [] { plat::headless::set_disk_space(100000); }},
        {"a full disk at the names file", [] { plat::headless::set_disk_space(save_slot_bytes + 100); }},
        {"a size limit", [] { plat::headless::set_file_size_limit(500000); }},
        {"a sync that fails", [] { plat::headless::fail_file_sync(true); }},
        {"a rename that fails", [] { plat::headless::fail_file_rename(true); }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        f.inject();
        EXPECT_EQ(save_game(slot, "the new game"), 0);
        expect_old_slot_stands();
        play_ticks(5);
    }
}

// From the save list: the game goes on, the slot keeps its old name, and the
// status line says the game was not saved.
TEST_F(FailedSave, TheSaveListSaysSoAndKeepsTheOldName) {
    plat::headless::set_disk_space(1000);
    std::strcpy(save_name, "the new game");
    click_the_slot(mode_save_list);
    EXPECT_EQ(game_mode, mode_in_game);
    EXPECT_EQ(status_line_text(), game_not_saved_text);
    expect_old_slot_stands();
}

// The player reads both texts in the game's fonts: every letter of them has
// a glyph.
TEST_F(SaveSlotDamage, EveryLetterOfTheMessagesHasAGlyph) {
    folder.write(fixture::save_slot_name(slot), {1, 2, 3});
    ASSERT_EQ(load_game(slot), 0);
    for (const std::string& text : {std::string(load_refusal), std::string(game_not_saved_text)}) {
        ASSERT_FALSE(text.empty());
        for (const char c : text) {
            const i32 code = static_cast<u8>(c);
            EXPECT_TRUE(code == ' ' || font_glyph(&font_white, code - font_white.first) != nullptr) << code;
        }
    }
}

}  // namespace
