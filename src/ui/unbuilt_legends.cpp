#include "ui/item_legends.h"
#include "ui/item_type_legends.h"

namespace {

constexpr std::array<const char*, item_legend_count> build_item_legends() {
    std::array<const char*, item_legend_count> legends{};
    // TODO(unbuilt): the legends of the character sheet's values (212-226) and of the creation sheet (227-264).
    for (const char*& legend : legends) legend = "";
    for (i32 type = 0; type < item_type_legend_count; ++type) legends[type] = item_type_legends[type];
    return legends;
}

}  // namespace

const std::array<const char*, item_legend_count> item_legends = build_item_legends();
