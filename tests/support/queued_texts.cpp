/*
 * Reads the queued text draw requests back as plain records. The count is clamped to the list's
 * capacity, and each request's image field indexes the queued strings and fonts.
 */
#include "support/queued_texts.h"

#include <algorithm>

#include "gfx/draw_requests.h"

namespace test_support {

std::vector<queued_text> queued_texts() {
    std::vector<queued_text> texts;
    const i32 count = std::clamp(text_list_count, 0, draw_list_capacity);
    for (i32 i = 0; i < count; ++i) {
        const draw_request& r = text_list[i];
        texts.push_back({text_list_strings[r.image], text_list_fonts[r.image], r.x, r.y, r.clip_x0, r.clip_y0,
                         r.clip_x1, r.clip_y1});
    }
    return texts;
}

std::string texts_joined_at(i32 x) {
    std::string joined;
    for (const queued_text& t : queued_texts())
        if (t.x == x) joined += t.text;
    return joined;
}

// The pointer is into texts and lives only as long as that vector stays unchanged.
const queued_text* text_at(const std::vector<queued_text>& texts, i32 x, i32 y) {
    for (const queued_text& t : texts)
        if (t.x == x && t.y == y) return &t;
    return nullptr;
}

}  // namespace test_support
