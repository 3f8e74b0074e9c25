#include "village/villages.h"

#include "data/world_database.h"
#include "units/units.h"

village* current_village = nullptr;

village* find_village(i32 location) {
    // Location 0 is no place; an unused record may carry it.
    if (location < 1) return nullptr;
    for (village& v : villages)
        if (v.location == location) return &v;
    return nullptr;
}

i32 village_role(const unit* u) {
    const group* g = group_of(u);
    if (!g) return 0;
    const village* v = find_village(g->location_id);
    if (!v) return 0;
    // A vacant post holds 0, which is also the hero's index: the hero holds
    // no post.
    const i32 index = unit_id_of(u) - 1;
    if (index == 0) return 0;
    for (i32 k = 0; k < village_posts; ++k)
        if (v->specialist[k] == index) return k + 1;
    return 0;
}
