// What lies under the pointer: the hit code for every screen, panel and
// region, with the borders of the rectangles, members that do not exist, the
// bag strip open and closed, the exchange rows with and without a partner,
// the dialogue answers, the world map's marker and a held item's icon.
#include <gtest/gtest.h>

#include <vector>

#include "data/interface_pictures.h"
#include "items/held_item.h"
#include "items/item_types.h"
#include "script/conversation.h"
#include "script/script_data.h"
#include "script/interpreter.h"
#include "shell/game_modes.h"
#include "shell/input.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/hit_test.h"
#include "ui/panels.h"
#include "units/units.h"
#include "view/hover.h"
#include "world/world_map.h"

namespace {

struct point_case {
    i32 x, y;
    i32 expected;
};

// The party is made with three members, so the fourth portrait place answers nothing; no partner,
// no script wait and no answers are the starting state, and the marker stands at (500, 300).
class HitTest : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        panel_fixture::make_party(0, 3);
        speaker = nullptr;
        script_wait = 0;
        answer_count = 0;
        party_map_x = 500.0f;
        party_map_y = 300.0f;
    }
    void TearDown() override {
        // Cleared because the exchange test points speaker at units[100].
        speaker = nullptr;
        game_screen::TearDown();
    }
    // Sets the pointer position first, since screen_hit_test reads mouse_x and mouse_y.
    static i32 hit_at(i32 x, i32 y) {
        mouse_x = x;
        mouse_y = y;
        return screen_hit_test();
    }
    static void expect_codes(const char* what, const std::vector<point_case>& cases) {
        for (const point_case& c : cases)
            EXPECT_EQ(hit_at(c.x, c.y), c.expected) << what << " at (" << c.x << ", " << c.y << ")";
    }
};

// A slot code with its index and row, row 0 unless given.
constexpr i32 slot(i32 index, i32 row = 0) { return make_hit(hit_slot, index, row); }

TEST_F(HitTest, TheSidePanelAnswersOnEveryScreenThatShowsIt) {
    const std::vector<point_case> cases = {
        {36, 10, make_hit(hit_portrait, 0)},   // the hero's portrait, its corner pixel
        {101, 75, make_hit(hit_portrait, 0)},
        {1, 85, make_hit(hit_portrait, 1)},
        {133, 150, make_hit(hit_portrait, 2)},
        {30, 160, hit_nothing},                 // the fourth member's place: only three members
        {100, 250, hit_nothing},
        {68, 400, hit_doll_right},
        {67, 400, hit_doll_left},
        {3, 293, hit_doll_left},
        {50, 720, hit_weapon_choice},
        {20, 690, hit_weapons},
        {20, 650, hit_world_map},
        {60, 690, hit_character},
        {100, 690, hit_pause},
        {60, 650, hit_journal},
        {100, 650, hit_bag_strip},
    };
    // The same points give the same codes in the location view, the sheet and the exchange.
    for (i32 panel : {panel_map, panel_character, panel_exchange}) {
        panel_mode = panel;
        expect_codes(panel == panel_map ? "location view" : panel == panel_character ? "sheet" : "exchange", cases);
    }
}

TEST_F(HitTest, TheLocationViewWithTheBagStripClosedAndOpen) {
    // With the strip closed the view runs from x 140 to 1023 and down to y 708; x 139 is still the
    // side panel.
    expect_codes("strip closed", {
                                     {139, 300, hit_nothing},
                                     {35, 40, hit_nothing},
                                     {140, 0, hit_view},
                                     {500, 300, hit_view},
                                     {150, 650, hit_view},
                                     {500, 708, hit_view},
                                     {1023, 700, hit_view},
                                     {500, 709, hit_nothing},
                                     {250, 550, hit_view},  // the mixing place is the sheet's
                                 });
    bag_strip_unit = unit_id_of(hero);
    // With the strip open the slots span y 640 to 707 and the slot is (x - 168) / 69: x 236 gives
    // 0, 237 gives 1 and 995 gives 11, while x 168 is still the view.
    expect_codes("strip open", {
                                   {150, 650, hit_left_arrow},
                                   {150, 639, hit_left_arrow},
                                   {167, 700, hit_left_arrow},
                                   {996, 650, hit_right_arrow},
                                   {1023, 639, hit_right_arrow},
                                   {150, 709, hit_nothing},  // below the map area first
                                   {168, 650, hit_view},
                                   {169, 640, slot(0)},
                                   {236, 707, slot(0)},
                                   {237, 700, slot(1)},
                                   {927, 650, slot(11)},
                                   {995, 707, slot(11)},
                                   {500, 639, hit_view},
                                   {500, 708, hit_view},
                                   {500, 638, hit_view},
                               });
}

// On the sheet, the arrows answer down to y 709, where the location view answers nothing.
TEST_F(HitTest, TheCharacterSheetsControlsAndItsStrip) {
    panel_mode = panel_character;
    expect_codes("sheet", {
                              {200, 500, hit_mixing_place},
                              {289, 583, hit_mixing_place},
                              {930, 81, hit_first_attribute},
                              {1010, 198, hit_first_attribute + 5},
                              {930, 231, hit_first_skill},
                              {1010, 628, hit_last_skill},
                              {325, 382, hit_keep_weapon},
                              {590, 398, hit_any_weapon},
                              {445, 402, hit_defend_leader},
                              {455, 418, hit_leave_leader},
                              {325, 420, hit_balm_never},
                              {420, 438, hit_balm_below_50},
                              {590, 420, hit_balm_below_75},
                              {395, 361, hit_balance},
                              {600, 100, hit_sheet},
                              {145, 11, hit_sheet},
                              {144, 300, hit_view},  // the map area beside the sheet
                              {35, 40, hit_view},    // and the side panel between its controls
                              {500, 635, hit_view},
                              {150, 709, hit_left_arrow},  // the arrows' rows reach below the strip here
                              {1000, 709, hit_right_arrow},
                              {500, 650, slot((500 - 168) / 69)},
                              {500, 639, hit_view},
                          });
}

TEST_F(HitTest, ExchangeRowsAndButtonsWithAndWithoutALivePartner) {
    panel_mode = panel_exchange;
    // Exchange slots are 69 wide from slots_left: +620 is still slot 8 and +621 is the right
    // arrow, so each row holds nine slots.
    const i32 slots_left = 288 + arrow_width;
    const std::vector<point_case> always = {
        {288, 520, make_hit(hit_left_arrow, 0)},
        {slots_left - 1, 498, make_hit(hit_left_arrow, 0)},
        {slots_left, 573, slot(0, 0)},
        {slots_left + 69, 520, slot(1, 0)},
        {slots_left + 620, 520, slot(8, 0)},
        {slots_left + 621, 520, make_hit(hit_right_arrow, 0)},
        {965, 520, make_hit(hit_right_arrow, 0)},
        {300, 150, make_hit(hit_left_arrow, 2)},
        {slots_left + 70, 150, slot(1, 2)},
        {650, 340, hit_exchange_leave},
        {500, 50, hit_nothing},
        {500, 650, hit_nothing},
    };
    // Rows 0 and 2 and the leave button answer with no partner; rows 1 and 3 and the deal button
    // need one.
    expect_codes("pile", always);
    expect_codes("pile", {
                             {slots_left, 450, hit_nothing},  // the offers need a partner
                             {slots_left, 250, hit_nothing},
                             {550, 340, hit_nothing},         // and so does the deal
                         });
    // A partner whose kind is kind_removed counts as no partner.
    speaker = &units[100];
    speaker->kind = kind_removed;
    expect_codes("removed partner", {{slots_left, 450, hit_nothing}, {550, 340, hit_nothing}});
    speaker->kind = 0;
    expect_codes("trade", always);
    expect_codes("trade", {
                              {slots_left, 450, slot(0, 1)},
                              {290, 404, make_hit(hit_left_arrow, 1)},
                              {slots_left + 138, 285, slot(2, 3)},
                              {960, 250, make_hit(hit_right_arrow, 3)},
                              {507, 320, hit_exchange_deal},
                              {710, 360, hit_exchange_leave},
                          });
}

TEST_F(HitTest, DialogueAnswersHoldThePointStrictlyInside) {
    panel_mode = panel_dialogue;
    answer_count = 2;
    // dialogue_lines is indexed from 1 here; the last four values bound the answer, and a point on
    // any of its edges misses it.
    dialogue_lines[1] = {0, 0, 0, 0, 185, 975, 252, 280};
    dialogue_lines[2] = {0, 0, 0, 0, 185, 975, 285, 300};
    dialogue_lines[3] = {0, 0, 0, 0, 185, 975, 305, 320};  // drawn once, no longer offered
    expect_codes("answers", {
                                {500, 260, make_hit(hit_answer, 1)},
                                {186, 253, make_hit(hit_answer, 1)},
                                {185, 260, hit_nothing},
                                {975, 260, hit_nothing},
                                {500, 252, hit_nothing},
                                {500, 280, hit_nothing},
                                {500, 290, make_hit(hit_answer, 2)},
                                {500, 310, hit_nothing},
                                {50, 40, hit_nothing},  // the portraits do not answer here
                                {60, 650, hit_nothing},
                            });
    // A nonzero script_wait suspends the conversation and turns off every answer.
    script_wait = 1;
    EXPECT_EQ(hit_at(500, 260), hit_nothing) << "a suspended conversation offers no answer";
}

TEST_F(HitTest, TheJournalScrollsAndItsButtonClosesIt) {
    panel_mode = panel_journal;
    // The two scroll areas are 175 to 400 and from 410, with a gap at 405; the journal button at
    // (60, 650) still answers, while the other side panel controls do not.
    expect_codes("journal", {
                                {175, 0, make_hit(hit_journal_scroll, 0)},
                                {400, 30, make_hit(hit_journal_scroll, 0)},
                                {405, 10, hit_nothing},
                                {410, 0, make_hit(hit_journal_scroll, 1)},
                                {800, 30, make_hit(hit_journal_scroll, 1)},
                                {60, 650, hit_journal},
                                {20, 650, hit_nothing},
                                {50, 40, hit_nothing},
                                {500, 300, hit_nothing},
                            });
}

TEST_F(HitTest, TheWorldMapsMarkerTravelGridAndMapButton) {
    panel_mode = panel_world_map;
    // The marker answers within 6 pixels of (500, 300) on each axis; 7 away is the travel grid,
    // which covers x 167 to 998 and y 25 to 696.
    expect_codes("world map", {
                                  {500, 300, hit_enter_location},
                                  {506, 306, hit_enter_location},
                                  {494, 294, hit_enter_location},
                                  {507, 306, hit_travel_target},
                                  {500, 293, hit_travel_target},
                                  {167, 25, hit_travel_target},
                                  {998, 696, hit_travel_target},
                                  {166, 300, hit_nothing},
                                  {999, 300, hit_nothing},
                                  {500, 697, hit_nothing},
                                  {20, 650, hit_world_map},
                                  {60, 650, hit_nothing},
                                  {50, 40, hit_nothing},
                              });
    party_map_x = 500.9f;  // the distance is cut toward zero: 6.9 counts as 6
    EXPECT_EQ(hit_at(494, 300), hit_enter_location);
}

TEST_F(HitTest, TheLocationPictureAnswersOnlyOnItsButtonAndMenusNowhere) {
    // On the location picture only the OK button answers, from x 570 to 660 and y 325 to 365.
    game_mode = mode_location_picture;
    expect_codes("picture", {
                                {570, 325, hit_message_ok},
                                {660, 365, hit_message_ok},
                                {569, 340, hit_nothing},
                                {600, 366, hit_nothing},
                                {50, 40, hit_nothing},
                            });
    game_mode = mode_main_menu;
    // The main menu answers nothing anywhere.
    EXPECT_EQ(hit_at(500, 300), hit_nothing);
}

// While an item is held the point tested is its icon's centre.
class HeldItemHitTest : public HitTest {
protected:
    // The test points are passed as the icon's centre minus half its size, so the tested point is
    // where the icon's centre would lie.
    void SetUp() override {
        HitTest::SetUp();
        const i32 type = 10;
        const i32 icon = item_type_row(type).icon;
        half_w = panel_fixture::picture_width(icon) / 2;
        half_h = panel_fixture::picture_height(icon) / 2;
        held_item = test_support::new_item(category_melee, type);
        held_owner = hero;
        held_source = source_bag;
        cursor_mode = cursor_item_held;
    }
    i32 half_w = 0, half_h = 0;
};

TEST_F(HeldItemHitTest, TheIconsCentreIsTested) {
    ASSERT_GT(half_w, 0);
    EXPECT_EQ(hit_at(60 - half_w, 40 - half_h), make_hit(hit_portrait, 0));
    EXPECT_EQ(hit_at(140 - half_w, 300 - half_h), hit_view);
    bag_strip_unit = unit_id_of(hero);
    EXPECT_EQ(hit_at(169 - half_w, 700 - half_h), slot(0));
    // A centre at y 639 is just above the slots' first row at 640 and falls in the view.
    EXPECT_EQ(hit_at(169 - half_w, 639 - half_h), hit_view);
    cursor_mode = cursor_plain;
    // With the plain cursor the same pointer position is tested as it stands, and it lies on the
    // left arrow.
    EXPECT_EQ(hit_at(169 - half_w, 700 - half_h), hit_left_arrow) << "the pointer alone lies on the arrow";
}

TEST_F(HeldItemHitTest, ADollItemUnderThePointerNamesTheHalfTheIconCentreLiesOn) {
    ASSERT_GT(half_w, 0);
    // A nonzero hovered_doll_slot means the doll saw an item under the pointer.
    hovered_doll_slot = hit_first_worn + 2;
    EXPECT_EQ(hit_at(100 - half_w, 400 - half_h), hit_doll_right);
    EXPECT_EQ(hit_at(69 - half_w, 400 - half_h), hit_doll_right);
    // With an item held the halves split between centre x 68 and 69, one pixel to the right of the
    // plain cursor's split at 67/68.
    EXPECT_EQ(hit_at(68 - half_w, 400 - half_h), hit_doll_left);
    // The doll saw an item under the pointer: it answers wherever the icon's
    // centre lies, over the map area, a portrait or past the doll's foot.
    EXPECT_EQ(hit_at(139, 400), hit_doll_right);
    EXPECT_EQ(hit_at(40 - half_w, 280 - half_h), hit_doll_left);
    EXPECT_EQ(hit_at(100, 640), hit_doll_right);
    cursor_mode = cursor_plain;
    // With the plain cursor the hovered worn slot is returned itself.
    EXPECT_EQ(hit_at(100, 400), hit_first_worn + 2) << "with no item held the doll item itself";
    hovered_doll_slot = 0;
    // Once the hovered slot is cleared, the plain doll half answers again.
    EXPECT_EQ(hit_at(100, 400), hit_doll_right);
}

}  // namespace
