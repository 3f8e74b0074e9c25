// The descriptions of items and units on the status line, the names they are
// made of, and the reputation titles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/settings.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "items/item_types.h"
#include "items/items.h"
#include "base/cp866.h"
#include "shell/game_modes.h"
#include "shell/winmain.h"
#include "support/harness/panel_fixture.h"
#include "support/unit_records.h"
#include "ui/game_screen.h"
#include "ui/item_legends.h"
#include "units/units.h"

namespace {

using panel_fixture::member;

class Descriptions : public panel_fixture::game_screen {
protected:
    void SetUp() override {
        game_screen::SetUp();
        panel_fixture::make_party(0, 2);
    }
    // The description of the item, as the status line takes it.
    static std::string described(u16 item) {
        // Both overloads reset status_timer and empty text_buffer before the call, so the string
        // returned holds only what this call wrote and no line left by an earlier case;
        // ADescriptionReplacesTheLineInTheStatusFont shows that a description leaves the timer at
        // 12.
        status_timer = 0;
        text_buffer[0] = '\0';
        show_item_info(&items[item]);
        // The std::string copies text_buffer up to its terminator, so later calls that rewrite the
        // buffer do not change a result already returned.
        return text_buffer;
    }
    static std::string described(unit* u) {
        status_timer = 0;
        text_buffer[0] = '\0';
        show_unit_info(u);
        return text_buffer;
    }
};

// new_item takes the condition, and max_condition is then written over, so a test can set both
// ends of the "износ" fraction independently.
u16 make_item(i8 category, i32 type, float condition, float max_condition) {
    const u16 index = test_support::new_item(category, type, condition);
    items[index].max_condition = max_condition;
    return index;
}

TEST_F(Descriptions, WeaponsAndArmour) {
    // The condition of 0.4 out of 40.7 reads 1/40: the maximum is cut to 40 and a condition below
    // one still shows 1, as the bow's 0.0 does below; 25.9 on the next sword reads 25.
    const u16 worn_sword = make_item(category_melee, 102, 0.4f, 40.7f);
    EXPECT_EQ(described(worn_sword), "Меч, урон 144, износ 1/40, вес 0.50, требует:  Сил:36"_cp866.c_str());

    const u16 fine_sword = make_item(category_melee, 102, 25.9f, 40.0f);
    baseobject& sword = items[fine_sword];
    sword.poison = 3;
    sword.bane = 4;
    sword.enchant_levels = 2 << 9 | 1 << 3;  // damage level 2, strength level 1
    sword.magic = 57;                         // damage +30, asks strength 65
    // The expectation fixes the order: poison, then the bane's text, then the bonuses from enchant
    // levels (damage level 2 reads +12, strength level 1 reads +1), then the magic's bonus and its
    // requirement, and last the type's own requirement, so both requirements appear.
    EXPECT_EQ(described(fine_sword),
              "Меч, урон 144, износ 25/40, вес 0.50, отравление: 3, на пауков Удр+12 Сил+1 Удр+30, требует:  Сил:65, "
              "требует:  Сил:36"_cp866.c_str());

    const u16 mail = make_item(category_body_armour, 122, 45.0f, 45.0f);
    items[mail].poison = 3;  // only melee weapons show their poison
    EXPECT_EQ(described(mail), "Кольчуга, броня: 90, износ 45/45, вес 9.00, требует:  Вын:50"_cp866.c_str());

    const u16 bow = make_item(category_ranged, 115, 0.0f, 24.0f);
    EXPECT_EQ(described(bow), "Короткий лук, урон 80, износ 1/24, вес 0.60, требует:  Лов:28"_cp866.c_str());
}

// Each case also carries enchant levels, yet only a generic phrase for the category is shown; for
// ammunition the count after the colon is left off as well.
TEST_F(Descriptions, UnidentifiedItemsTellOnlyWhatTheyAre) {
    struct unknown_case {
        i8 category;
        i32 type;
        const char* text;
    };
    const unknown_case cases[] = {
        {category_melee, 102, "Заколдованное оружие"_cp866z},
        {category_ranged, 115, "Заколдованное стрелковое оружие"_cp866z},
        {category_helmet, 129, "Заколдованный предмет"_cp866z},
        {category_necklace, 60, "Заколдованный предмет"_cp866z},
        {category_ammunition, 203, "Заколдованные стрелы: "_cp866z},
    };
    for (const unknown_case& c : cases) {
        const u16 item = test_support::new_item(c.category, c.type);
        // 0x8000 marks the item unidentified, as the legend test's identified ? 0 : 0x8000 shows,
        // and the damage level 2 << 9 is added so that hidden levels are checked too.
        items[item].enchant_levels = 0x8000 | 2 << 9;
        EXPECT_EQ(described(item), c.text) << c.type;
    }
}

TEST_F(Descriptions, JewelleryAndSpecialItemsShowTheirMagic) {
    const u16 necklace = test_support::new_item(category_necklace, 60);
    items[necklace].magic = 51;  // charisma +30, asks charisma 40
    EXPECT_EQ(described(necklace), "Ожерелье, вес 0.20 Хар+30, требует:  Хар:40"_cp866.c_str());
    items[necklace].magic = 59;  // dexterity set to 100, endurance -20
    items[necklace].enchant_levels = 3;  // endurance level 3
    // The endurance level's +3 is shown before the magic's own effects, and the requirement
    // changes with the magic, from charisma 40 to 35.
    EXPECT_EQ(described(necklace), "Ожерелье, вес 0.20 Вын+3 Лов=100 Вын-20, требует:  Хар:35"_cp866.c_str());
}

TEST_F(Descriptions, PotionsShowTheirConcentration) {
    struct potion_case {
        i32 type;
        float potency;
        const char* text;
    };
    // Oil (87) reads as too weak at 8.00 but not at 10.00, so 10 passes its threshold; type 84
    // shows no concentration at all, only a name and weight.
    const potion_case cases[] = {
        {85, 3.5f, "Лечебный бальзам, концентрация  3.50, вес 0.50"_cp866z},
        {87, 8.0f, "Масло, концентрация  8.00, недостаточная концентрация, вес 0.50"_cp866z},
        {87, 10.0f, "Масло, концентрация 10.00, вес 0.50"_cp866z},
        {92, 5.5f, "Эликсир Мудрости, концентрация  5.50, недостаточная концентрация, вес 0.50"_cp866z},
        {84, 2.0f, "Непонятная смесь, вес 0.50"_cp866z},
    };
    for (const potion_case& c : cases) {
        // The third argument of new_item, the condition that make_item passes, is what reads as
        // the potion's concentration.
        const u16 potion = test_support::new_item(category_potion, c.type, c.potency);
        items[potion].enchant_levels = 0x8000;  // shown whether identified or not
        EXPECT_EQ(described(potion), c.text) << c.type;
    }
}

TEST_F(Descriptions, ArrowStacksWeighByTheirCount) {
    const u16 arrows = test_support::new_ammunition(203, 25);
    // Twenty-five arrows weigh 0.75, so the stack's weight is the count times 0.03.
    EXPECT_EQ(described(arrows), "Медные стрелы для лука: 25 шт., урон 2, вес 0.75"_cp866.c_str());
    items[arrows].poison = 2;
    items[arrows].bane = 0;
    // The stack as made shows no bane word, so its default bane is not 0; setting bane to 0 adds
    // the last word, after the poison.
    EXPECT_EQ(described(arrows), "Медные стрелы для лука: 25 шт., урон 2, вес 0.75, отравление: 2, зажигательные"_cp866.c_str());
}

TEST_F(Descriptions, TheLegendStandsBelowAnIdentifiedItemWhenLegendsAreOn) {
    const u16 bark = test_support::new_item(category_special, 0);
    // All four combinations of legends on/off and identified/unidentified are run; only on and
    // identified queue the legend.
    for (const i32 on : {0, 1}) {
        for (const bool identified : {true, false}) {
            empty_draw_lists();
            item_legend_on = on;
            items[bark].enchant_levels = identified ? 0 : 0x8000;
            described(bark);
            const bool legend = on && identified;
            // The description is always text 0; a legend, when present, is the second queued text.
            ASSERT_EQ(text_list_count, legend ? 2 : 1) << on << identified;
            if (!legend) continue;
            EXPECT_EQ(panel_fixture::texts()[1], item_legends[0]);
            // The legend sits at y 743, below the description's row at 713 and at the same x of
            // 147.
            EXPECT_EQ(text_list[1].y, 743);
            EXPECT_EQ(text_list[1].x, 147);
            EXPECT_EQ(text_list_fonts[text_list[1].image], legend_font);
        }
    }
}

// The legend line is queued as one text: a longer legend would be cut.
TEST(ItemLegends, EveryLegendFitsOneQueuedText) {
    // Strictly shorter than text_slot_size, so every legend and its terminator fit in one queued
    // text.
    for (i32 type = 0; type < item_type_count; ++type)
        EXPECT_LT(std::strlen(item_legends[type]), static_cast<size_t>(text_slot_size)) << type;
}

TEST_F(Descriptions, ADescriptionReplacesTheLineInTheStatusFont) {
    const u16 sword = make_item(category_melee, 102, 30.0f, 40.0f);
    status_font = &font_green;
    described(sword);
    // The status row is cleared with picture 3 over y 713 to 766 before the text is queued;
    // exactly one image means nothing else is drawn.
    ASSERT_EQ(panel_fixture::images().size(), 1u);  // the line cleared first
    EXPECT_EQ(panel_fixture::images()[0].picture, panel_fixture::picture(3));
    EXPECT_EQ(panel_fixture::images()[0].clip_y0, 713);
    EXPECT_EQ(panel_fixture::images()[0].clip_y1, 766);
    ASSERT_EQ(text_list_count, 1);
    // The description takes whatever font status_font points at when it is drawn, here green.
    EXPECT_EQ(text_list_fonts[text_list[0].image], &font_green);
    EXPECT_EQ(text_list[0].x, 147);
    EXPECT_EQ(text_list[0].y, 713);
    EXPECT_EQ(status_timer, 12);
}

TEST_F(Descriptions, Units) {
    unit* hero_unit = member(0);
    hero_unit->first_name = 52;
    hero_unit->level = 3;
    unit* companion = member(1);
    companion->first_name = 16;
    companion->second_name = 7;
    companion->level = 2;
    companion->health = 5;
    companion->poison_level = 4;
    // The hero's health field was never set here and reads 100; the companion's 5 reads 1 and the
    // stranger's 800 reads 50 below, so the number shown is not the raw field, while the level is.
    EXPECT_EQ(described(hero_unit), "Таргитай, Уров:3, Здор:100"_cp866.c_str());
    // Only the companion has a second name and a role between the names and the level; a nonzero
    // poison_level appends the last word.
    EXPECT_EQ(described(companion), "Добрыня Медведь, воин дружины, Уров:2, Здор:1, отравлен"_cp866.c_str());

    // With hostility 0x01 the hostile word follows the health with no comma; the later case sets
    // hostility 0x20 and health 0 together, and the word is gone.
    groups[5].hostility = 0x01;
    unit* stranger = test_support::make_human(50);
    stranger->group_index = 5;
    stranger->first_name = 10;
    stranger->second_name = 14;
    stranger->level = 5;
    stranger->health = 800;
    EXPECT_EQ(described(stranger), "Волк Рыжий, Уров:5, Здор:50 враг"_cp866.c_str());
    groups[5].hostility = 0x20;
    stranger->health = 0;
    EXPECT_EQ(described(stranger), "Волк Рыжий, Уров:5, Здор:0"_cp866.c_str());
}

// The same unit is reused and only its kind changes; its health of 320 reads 20 for the kinds that
// show it.
TEST_F(Descriptions, CreaturesUpToSShowLevelAndHealthTheRestTheirNameAlone) {
    struct creature_case {
        u8 kind;
        const char* text;
    };
    const creature_case cases[] = {
        {'A', "Гигантский муравей, Уров:4, Здор:20"_cp866z},
        {'S', "Кикимора, Уров:4, Здор:20"_cp866z},
        {'T', "Белун"_cp866z},  // a child is named like a person
        {'Z', "Оборотень"_cp866z},
        {'W', "Золотой паук"_cp866z},
    };
    unit* creature = test_support::make_human(60);
    creature->group_index = 7;
    creature->first_name = 1;
    creature->level = 4;
    creature->health = 320;
    for (const creature_case& c : cases) {
        creature->kind = c.kind;
        EXPECT_EQ(described(creature), c.text) << c.kind;
    }
}

TEST_F(Descriptions, NamesFromDataOutsideTheTablesReadAsNothing) {
    // unit_name writes into this caller's buffer of unit_name_size and returns it, which is why
    // EXPECT_STREQ can compare the return value.
    char name[unit_name_size];
    unit* u = test_support::make_human(70);
    struct name_case {
        const char* what;
        u8 kind, first, second;
        i8 body_type, action;
        const char* text;
    };
    // The kind_removed bit does not change the name, the kind bytes 0x40 and 0x7F give an empty
    // name, a first name of 250 empties a person's name, and a second name of 40 only drops the
    // second part.
    const name_case cases[] = {
        {"a removed creature", 'A' | kind_removed, 0, 0, 0, 0, "Гигантский муравей"_cp866z},
        {"a creature byte that is no letter", 0x40, 3, 0, 0, 0, ""},
        {"another one", 0x7F, 3, 0, 0, 0, ""},
        {"a first name past the table", 0, 250, 0, 0, 0, ""},
        {"a second name past the table", 0, 3, 40, 0, 0, "Бодрич"_cp866z},
        {"a rising creature is named like a person", 'E', 3, 1, 24, action_rise, "Бодрич Косой"_cp866z},
        {"the same creature standing", 'E', 3, 1, 24, action_stand, "Мертвяк"_cp866z},
    };
    // Every field read by unit_name is set again on each pass, so no case inherits a value from
    // the one before it.
    for (const name_case& c : cases) {
        u->kind = c.kind;
        u->first_name = c.first;
        u->second_name = c.second;
        u->body_type = c.body_type;
        u->action = c.action;
        EXPECT_STREQ(unit_name(name, u), c.text) << c.what;
    }
}

TEST_F(Descriptions, ReputationTitles) {
    struct title_case {
        i32 reputation;
        const char* title;
    };
    // Pairs on either side of a boundary pin it: the title changes between -140 and -139, between
    // -20 and -19, between 19 and 20 and between 139 and 140, while -1000 and 5000 show the ends
    // hold.
    const title_case cases[] = {
        {-1000, "Безжалостный злодей"_cp866z}, {-140, "Безжалостный злодей"_cp866z},
        {-139, "Злодей"_cp866z},               {-20, "Сбившийся с пути"_cp866z},
        {-19, "Нейтральный"_cp866z},           {0, "Нейтральный"_cp866z},
        {19, "Нейтральный"_cp866z},            {20, "Помощник"_cp866z},
        {139, "Герой"_cp866z},                 {140, "Великий герой"_cp866z},
        {5000, "Великий герой"_cp866z},
    };
    for (const title_case& c : cases) EXPECT_STREQ(reputation_title(c.reputation), c.title) << c.reputation;
}

}  // namespace
