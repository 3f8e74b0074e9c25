#pragma once
// What the writers of the sample world's dialogues share: a line with its
// answers, the words that set and clear a quest state, and the bytes of a
// code page 866 literal.
#include <string>
#include <vector>

#include "support/script_builder.h"

namespace sample_world {

template <class Text>
std::string bytes_of(const Text& t) {
    return std::string(t.c_str());
}

inline u32 set(i32 state) { return fixture::with_bit_31(fixture::state_word(state)); }
inline u32 clear(i32 state) { return fixture::state_word(state); }

// A line with its answers after it and the node without text that ends them.
struct answer {
    u16 text;
    u16 next = fixture::none;
    u16 program = fixture::none;
    u16 condition = fixture::none;
};
inline void line(fixture::script_builder& s, i32 n, u16 text, const std::vector<answer>& answers,
                 u16 program = fixture::none) {
    s.node(n, {.program = program, .text = text});
    for (const answer& a : answers)
        s.node(++n, {.program = a.program, .next = a.next, .condition = a.condition, .text = a.text});
    s.node(++n, {});
}

}  // namespace sample_world
