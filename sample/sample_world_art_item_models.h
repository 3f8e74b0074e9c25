#pragma once
// The item models of the sample world's art: each stands in the x-z plane
// (x right, z up) about the origin, as seen on an icon; the ground pictures
// lay it down. Their colours are ramps of palette 1, the items' palette.
#include <vector>

#include "sample/sample_world_art.h"

namespace sample_world::art::item_models {

using shapes = std::vector<shape>;

enum item_ramp { steel = 1, wood, leather, gold, glass, sackcloth, iron, paper, cord, feather, marker_red,
                 marker_yellow, marker_green, shield_paint, ochre };

// The kinds the catalogue draws in full.
shapes sword();
shapes axe();
shapes bow();
shapes arrows();
shapes round_shield();
shapes helmet();
shapes leather_armour();
shapes potion();
shapes strong_draught();
shapes empty_jar();
shapes white_root();
shapes cup();
shapes money_bag();
shapes key_ring();
// A heap of goods: the generic pile.
shapes heap();
// The other kinds of the item table, one model for each family.
shapes club();
shapes crossbow();
shapes bracelet();
shapes necklace();
shapes root();
shapes scroll();

}  // namespace sample_world::art::item_models
