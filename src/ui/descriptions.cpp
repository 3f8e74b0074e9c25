// The descriptions of items and units the status line shows, and the names,
// level and health texts and reputation titles they are made of.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/cp866.h"
#include "base/process.h"
#include "data/game_state.h"
#include "data/settings.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/magic_tables.h"
#include "ui/item_legends.h"
#include "ui/status_line.h"
#include "ui/word_wrap.h"
#include "units/units.h"
#include "village/villages.h"

namespace {

constexpr u8 poisonous_potion_oil = 87, poisonous_potion_second = 93, wisdom_elixir = 92;
// A poisonous potion under 10 or a wisdom elixir under 6 is marked as weak by describe_potion.
constexpr float weak_potion_potency = 10.0f, weak_elixir_potency = 6.0f;
constexpr u8 last_described_creature = 'S';  // later letters show their name alone
constexpr u8 body_type_rising = 24;          // named like a human while it rises

// Appends to a fixed buffer; what does not fit is cut.
class text_builder {
public:
    // Terminates at once, so a builder that adds nothing leaves an empty string; capacity must be
    // at least 1.
    text_builder(char* text, size_t capacity) : text_(text), capacity_(capacity) { text_[0] = '\0'; }
    // Goes on after the text the buffer holds already.
    static text_builder after(char* text, size_t capacity) {
        // Length starts at the existing strlen, so the text must already end inside capacity.
        text_builder b(text, capacity, std::strlen(text));
        return b;
    }
    void add(const char* s) { addf("%s", s); }
    // Format index 2 because `this` counts as argument 1; the compiler then checks the arguments.
    [[gnu::format(printf, 2, 3)]] void addf(const char* format, ...) {
        va_list args;
        va_start(args, format);
        // vsnprintf writes at most the remaining bytes, terminator included, and returns the full
        // length it wanted. With capacity 10 and length 6, adding "abcdef" stores "abc", returns 6
        // and clamps length to 9; later adds then write only the terminator.
        const int n = std::vsnprintf(text_ + length_, capacity_ - length_, format, args);
        va_end(args);
        if (n > 0) length_ = std::min(length_ + static_cast<size_t>(n), capacity_ - 1);
    }

private:
    text_builder(char* text, size_t capacity, size_t length) : text_(text), capacity_(capacity), length_(length) {}
    char* text_;
    size_t capacity_;
    size_t length_ = 0;
};

// Stat 0 and codes outside the table give an empty abbreviation.
const char* abbreviation(i32 stat) { return stat > 0 && stat < stat_code_count ? stat_abbreviations[stat] : ""; }

// A stored float shown as a whole number, truncated; a value that is no
// number reads as 0.
i32 whole(float v) {
    // NaN fails the comparison, as do infinities and magnitudes of 1e9 or more, so the cast stays
    // in range; otherwise 3.9 gives 3 and -3.9 gives -3.
    if (!(std::fabs(v) < 1e9f)) return 0;
    return static_cast<i32>(v);
}

void add_weight(text_builder& b, double grams) {
    b.add(", вес "_cp866z);
    // Divides by 1000 with two decimals: 2500 prints "2.50".
    b.addf("%4.2f", grams * 0.001);
}

void add_requirement(text_builder& b, i32 stat, i32 minimum) {
    b.add(", требует: "_cp866z);
    b.addf("%s:%d", abbreviation(stat), minimum);
}

// Each enchantment level names a magic row whose first effect it adds.
void add_enchantments(text_builder& b, const baseobject* item) {
    // Fields at level 0 are skipped, as are rows magic_row does not return. Only the first effect
    // is added, always with "+".
    for (i32 field = 0; field < enchant_field_count; ++field) {
        const i32 level = enchant_level(item->enchant_levels, field);
        const magic_entry* row = level != 0 ? magic_row(enchant_row(field, level)) : nullptr;
        if (row == nullptr) continue;
        b.addf("%s+%d", abbreviation(row->effects[0].stat), row->effects[0].value);
    }
}

void add_magic(text_builder& b, const baseobject* item) {
    // A negative magic index means the item has no magic row.
    const magic_entry* row = item->magic >= 0 ? magic_row(item->magic) : nullptr;
    if (row == nullptr) return;
    for (const magic_effect& effect : row->effects) {
        if (effect.stat == 0) continue;
        // combine 0 prints "=". A positive value gets "+", while a negative value carries its own
        // minus, so -3 prints as the abbreviation followed by "-3".
        const char* sign = effect.combine == 0 ? "=" : effect.value > 0 ? "+" : "";
        b.addf("%s%s%d", abbreviation(effect.stat), sign, effect.value);
    }
    if (row->required_stat != 0) add_requirement(b, row->required_stat, row->required_minimum);
}

void describe_weapon_or_armour(text_builder& b, const baseobject* item, const item_type& kind) {
    // An unidentified item gets only a generic label chosen by category.
    if (!item_is_identified(item)) {
        if (item->category == category_melee) b.add("Заколдованное оружие"_cp866z);
        else if (item->category == category_ranged) b.add("Заколдованное стрелковое оружие"_cp866z);
        else b.add("Заколдованный предмет"_cp866z);
        return;
    }
    const bool weapon = item->category == category_melee || item->category == category_ranged;
    const i32 condition = whole(item_condition(item));
    b.add(item_type_name(item->type));
    b.add(weapon ? ", урон "_cp866z : ", броня: "_cp866z);
    b.addf("%d", kind.value);
    b.add(", износ "_cp866z);
    // Condition is truncated, and 0 shows as 1: a condition of 0.4 reads "1/" followed by the
    // maximum.
    b.addf("%d/%d", condition == 0 ? 1 : condition, whole(item->max_condition));
    add_weight(b, kind.weight);
    // Poison is shown here for melee weapons only; ammunition adds it in its own description.
    if (item->category == category_melee && item->poison != 0) b.addf("%s%u", ", отравление: "_cp866z, item->poison);
    // A negative bane means none.
    if (item->bane >= 0) b.add(bane_suffix(item->bane));
    add_enchantments(b, item);
    add_magic(b, item);
    // The magic row's requirement, added by add_magic, comes before the type's own.
    if (kind.required_stat != 0) add_requirement(b, kind.required_stat, kind.required_minimum);
}

void describe_jewellery(text_builder& b, const baseobject* item, const item_type& kind) {
    if (!item_is_identified(item)) {
        b.add("Заколдованный предмет"_cp866z);
        return;
    }
    b.add(item_type_name(item->type));
    add_weight(b, kind.weight);
    add_enchantments(b, item);
    add_magic(b, item);
}

void describe_potion(text_builder& b, const baseobject* item, const item_type& kind) {
    const float potency = item_potency(item);
    b.add(item_type_name(item->type));
    // Concentration is shown only for types whose table price is negative.
    if (kind.price < 0) b.addf("%s%5.2f", ", концентрация "_cp866z, static_cast<double>(potency));
    const bool weak = ((item->type == poisonous_potion_oil || item->type == poisonous_potion_second) &&
                       potency < weak_potion_potency) ||
                      (item->type == wisdom_elixir && potency < weak_elixir_potency);
    if (weak) b.add(", недостаточная концентрация"_cp866z);
    add_weight(b, kind.weight);
}

void describe_ammunition(text_builder& b, const baseobject* item, const item_type& kind) {
    if (!item_is_identified(item)) {
        // Unidentified ammunition shows its label only; the count is not shown.
        b.add("Заколдованные стрелы: "_cp866z);
        return;
    }
    const u32 count = item_count_of(item);
    b.add(item_type_name(item->type));
    b.addf("%u%s", count, " шт."_cp866z);
    b.add(", урон "_cp866z);
    b.addf("%d", kind.value);
    // Weight is the count times the weight per piece: 20 pieces of 15 give 300, shown as "0.30".
    add_weight(b, static_cast<double>(count) * kind.weight);
    if (item->poison != 0) b.addf("%s%u", ", отравление: "_cp866z, item->poison);
    if (item->bane >= 0) b.add(bane_suffix(item->bane));
}

void describe_item(text_builder& b, const baseobject* item) {
    const item_type& kind = item_type_row(item->type);
    // Categories not listed add nothing, so the buffer keeps the empty string the constructor
    // wrote.
    switch (item->category) {
    case category_melee:
    case category_ranged:
    case category_body_armour:
    case category_helmet:
    case category_shield: return describe_weapon_or_armour(b, item, kind);
    case category_necklace:
    case category_bracelet:
    case category_bracelet_second:
    case category_special: return describe_jewellery(b, item, kind);
    case category_potion: return describe_potion(b, item, kind);
    case category_ammunition: return describe_ammunition(b, item, kind);
    default: return;
    }
}

void describe_unit(text_builder& b, const unit* u) {
    char level_health[64];
    // The removed bit is masked off, so a removed unit is described as its kind.
    const u8 kind = u->kind & static_cast<u8>(~kind_removed);
    if (kind & kind_creature) {
        // Creatures after 'S' get nothing here and show their name alone.
        if (kind <= last_described_creature) b.add(unit_level_health_text(level_health, u));
        return;
    }
    if (unit_in_player_group(u)) {
        // The hero gets no squad-member suffix; other group members do.
        if (u != hero) b.add(", воин дружины"_cp866z);
        b.add(unit_level_health_text(level_health, u));
        if (u->poison_level != 0) b.add(", отравлен"_cp866z);
        return;
    }
    const i32 role = village_role(u);
    // Role 0 and roles outside the table add no suffix.
    if (role > 0 && role < village_role_count) b.add(village_role_suffixes[role]);
    b.add(unit_level_health_text(level_health, u));
    const group* band = group_of(u);
    // The enemy mark needs the player's side bit in the band's hostility.
    if (band != nullptr && (band->hostility & side_player)) b.add(" враг"_cp866z);
}

// Both show functions call this, giving their text hint priority and a fresh timer.
void start_description() {
    status_priority = status_hint;
    status_timer = status_text_ticks;
    clear_status_line();
}

}  // namespace

void show_item_info(const baseobject* item) {
    if (item == nullptr || picture_shown) return;
    // A text of higher priority that is still counting down is kept.
    if (status_timer != 0 && status_priority > status_hint) return;
    text_builder b(text_buffer, sizeof text_buffer);
    describe_item(b, item);
    start_description();
    i32 y = status_text_y;
    queue_wrapped_text(text_buffer, status_font, status_text_x, &y, status_wrap_width, 0);
    // The legend is queued only when the option is on, the item is identified and its type lies
    // inside the legend table.
    if (item_legend_on && item_is_identified(item) && item->type < item_type_count)
        queue_text(item_legends[item->type], legend_font, status_text_x, status_legend_y, status_text_x,
                   status_legend_y, status_right, status_bottom);
}

void show_unit_info(unit* u) {
    if (u == nullptr) return;
    if (status_timer != 0 && status_priority > status_hint) return;
    start_description();
    // The name is written first; after() then appends the description behind it in the same
    // buffer.
    unit_name(text_buffer, u);
    text_builder b = text_builder::after(text_buffer, sizeof text_buffer);
    describe_unit(b, u);
    // A unit is always described in the brown font, whatever the line's font.
    i32 y = status_text_y;
    queue_wrapped_text(text_buffer, &font_brown, status_text_x, &y, status_wrap_width, 0);
}

char* unit_name(char* buffer, const unit* u) {
    text_builder b(buffer, unit_name_size);
    u8 kind = u->kind & static_cast<u8>(~kind_removed);
    // A rising unit of this body type gets kind 0, so it is named from first and second names.
    if (u->body_type == body_type_rising && u->action == action_rise) kind = 0;
    // Kinds from kind_creature through 'S', and kinds from 'W' up, take creature_name; all other
    // kinds use personal names.
    const bool named_by_letter = (kind >= kind_creature && kind <= 'S') || kind >= 'W';
    if (named_by_letter) {
        b.add(creature_name(kind));
        return buffer;
    }
    // An out-of-range first name gives nothing; second name 0 means none, and any other is added
    // after a space.
    b.add(u->first_name < first_name_count ? first_names[u->first_name] : "");
    if (u->second_name != 0 && u->second_name < second_name_count) b.addf(" %s", second_names[u->second_name]);
    return buffer;
}

char* unit_level_health_text(char* buffer, const unit* u) {
    // Health counts in sixteenths, and any nonzero health shows at least 1: 10 shows 1 and 40
    // shows 2.
    i32 points = u->health / 16;
    if (points == 0 && u->health != 0) points = 1;
    text_builder b(buffer, unit_level_health_size);
    b.addf("%s%d%s%d", ", Уров:"_cp866z, u->level, ", Здор:"_cp866z, points);
    return buffer;
}

const char* reputation_title(i32 reputation) {
    if (reputation < -139) return reputation_titles[0];
    if (reputation >= 140) return reputation_titles[reputation_title_count - 1];
    // Division truncates toward zero: 45 gives index 9, -45 gives 5, and every value from -19 to
    // 19 gives 7.
    return reputation_titles[7 + reputation / 20];
}
