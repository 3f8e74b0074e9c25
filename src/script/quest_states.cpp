/*
 * Recognises the map directives kept in quest-state texts, reads them and carries them out on the
 * current location's map. A keyword table gives each directive's kind and prefix length.
 * parse_map_directive reads the four integers with a %i-style reader, and carry_out either moves a
 * sprite or object record or XORs a cell. apply_quest_state marks a state set before it tries the
 * directive, so a state that is a journal line, or that names another location, is still
 * remembered.
 */
#include "script/quest_states.h"

#include <cstring>

#include "script/script_data.h"
#include "world/cell_map.h"
#include "world/location_map.h"
#include "world/locations.h"

namespace {

// length counts the prefix's characters up to and including '='. It serves both as the strncmp
// length and as the offset where the numbers start, so it must match text.
struct directive_keyword {
    const char* text;
    std::size_t length;
    directive_kind kind;
};

const directive_keyword directive_keywords[] = {
    {"LANDSCAPE=", 10, directive_landscape},
    {"MAP=", 4, directive_map},
    {"OBJECT=", 7, directive_object},
};

// Space plus '\t' through '\r', the blanks isspace accepts in the C locale.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value of digit c in `base`, or -1.
i32 digit_value(char c, u32 base) {
    i32 value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    // A digit too large for the base, such as '8' in octal or 'a' in decimal, does not count, and
    // it ends the number.
    return value >= 0 && static_cast<u32>(value) < base ? value : -1;
}

// Reads one integer the way %i does, from *p on; advances *p past it. The
// value wraps modulo 2^32. False when no digit follows.
bool read_integer(const char** p, u32* value) {
    const char* s = *p;
    while (is_blank(*s)) ++s;
    const bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    u32 base = 10;
    // Hex needs a hex digit after the prefix: "0x" followed by a non-hex character reads as octal
    // 0 with the 'x' left over, and the comma check that follows then fails.
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && digit_value(s[2], 16) >= 0) {
        base = 16;
        s += 2;
    } else if (s[0] == '0') {
        base = 8;
    }
    if (digit_value(*s, base) < 0) return false;
    u32 v = 0;
    // v is unsigned and wraps on overflow; "-1" yields 0xFFFFFFFF.
    for (i32 d; (d = digit_value(*s, base)) >= 0; ++s) v = v * base + static_cast<u32>(d);
    *value = negative ? 0u - v : v;
    *p = s;
    return true;
}

// Keeps the low 16 bits and reads them as signed: 65535 becomes -1 and 70000 becomes 4464.
i16 field_16(i32 value) { return static_cast<i16>(static_cast<u16>(value)); }

// Moves record `index` of a static sprite or map object table; an index
// outside the table moves nothing.
template <typename Record, std::size_t N>
void move_record(Record (&records)[N], const map_directive& d) {
    if (d.index < 0 || d.index >= static_cast<i32>(N)) return;
    records[d.index].x = field_16(d.x);
    records[d.index].y = field_16(d.y);
}

void carry_out(const map_directive& d) {
    switch (d.kind) {
    case directive_landscape: move_record(static_sprites, d); return;
    case directive_object: move_record(map_objects, d); return;
    case directive_map:
        if (cell_on_grid(d.index, d.column)) cell_at(d.index, d.column) ^= d.mask;
        return;
    case directive_none: return;
    }
}

// The match is a case-sensitive prefix match. Order in the table does not matter, because no
// keyword is a prefix of another.
const directive_keyword* keyword_of(const char* text) {
    for (const directive_keyword& keyword : directive_keywords)
        if (std::strncmp(text, keyword.text, keyword.length) == 0) return &keyword;
    return nullptr;
}

}  // namespace

directive_kind map_directive_kind(const char* text) {
    const directive_keyword* keyword = keyword_of(text);
    return keyword ? keyword->kind : directive_none;
}

bool parse_map_directive(const char* text, map_directive* out) {
    const directive_keyword* keyword = keyword_of(text);
    if (keyword == nullptr) return false;
    const directive_kind kind = keyword->kind;
    const char* p = text + keyword->length;
    u32 numbers[4];
    for (i32 i = 0; i < 4; ++i) {
        // A comma must follow the previous number directly: "1 ,2" fails, while "1, 2" reads,
        // because read_integer skips the blank.
        if (i > 0 && *p++ != ',') return false;
        if (!read_integer(&p, &numbers[i])) return false;
    }
    *out = {};
    out->kind = kind;
    out->location = static_cast<i32>(numbers[0]);
    out->index = static_cast<i32>(numbers[1]);
    if (kind == directive_map) {
        out->column = static_cast<i32>(numbers[2]);
        out->mask = numbers[3];
    } else {
        out->x = static_cast<i32>(numbers[2]);
        out->y = static_cast<i32>(numbers[3]);
    }
    return true;
}

void apply_quest_state(quest_state* state) {
    if (state == nullptr) return;
    // The state is set even when its directive names another location; that directive then acts
    // when apply_known_quest_states runs after that location's map is read.
    state->flags |= quest_state_set;
    map_directive directive;
    if (parse_map_directive(text_of(state->text), &directive) && directive.location == current_location)
        carry_out(directive);
}

void apply_known_quest_states() {
    for (quest_state& state : quest_states)
        if (state.flags & quest_state_set) apply_quest_state(&state);
}

bool quest_state_in_journal(i32 n) {
    const quest_state* state = quest_state_at(n);
    return state != nullptr && (state->flags & quest_state_set) && is_text_number(state->text) &&
           map_directive_kind(text_of(state->text)) == directive_none;
}
