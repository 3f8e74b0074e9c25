#pragma once
// Where every picture of the sample world's locations, figures and items
// lies, so that the maps, item kinds and unit records written for it can
// place them: GRAPH.RES palettes and sprite numbers, OBJECTS.RES set ids,
// the layers of the HEROES.RES human frames, DOLL.RES picture numbers and
// INTERF.RES image numbers. The art is drawn to these numbers and sizes, and
// the sample world tests load every entry back through the game's loaders.
//
// Directions are the grid's: 0 west, 1 north-west, 2 north, 3 north-east,
// 4 east, 5 south-east, 6 south, 7 south-west; north is up the screen.
// "Foot" is the picture pixel that stands on the ground point the piece is
// placed at (for a static sprite the map record holds the picture's top-left,
// so top-left = ground point - foot).

namespace sample_world::catalogue {

// ---------------------------------------------------------------- GRAPH.RES palettes
// Palette numbers; a palette_offset is 512 x the number.
constexpr int palette_interface = 0;  // interface pictures and missiles in flight
constexpr int palette_items = 1;      // item icons, ground pictures and selection markers
constexpr int palette_weapons = 2;    // every weapon layer of a figure (the game's fixed 0x400)
constexpr int palette_leather_armour = 3;  // item type 120's layer (types 120-123 name it)
constexpr int palette_helmet = 4;          // item type 129's layer (all helmets name it)
constexpr int palette_shield = 7;          // item type 124's layer (types 124-128 name it)
constexpr int palette_ground = 11;  // terrain: grass, earth, sand and their overlays
constexpr int palette_paving = 12;  // terrain: road and stone paving
constexpr int palette_water = 19;
constexpr int palette_outdoor = 20;  // outdoor static sprites and the ship
constexpr int palette_furniture = 21;  // the house's interior sprites
constexpr int palette_house = 22;
constexpr int palette_trees = 23;
constexpr int palette_camp = 24;  // the chest and the campfire
constexpr int palette_wolf = 28;  // a wolf unit's palette_offset
constexpr int palette_blink = 243;  // every layer of a blinking attack target (0x1E600)

// The human colour variants, a unit's palette_offset = 512 x the number, and
// the paper-doll body picture of each (its doll_body_pictures entry): the
// picture for even body types; odd body types use the next one.
struct human_palette {
    int palette;
    int doll_body;
};
constexpr human_palette villager_blue = {57, 1};    // blue tunic, brown hair
constexpr human_palette villager_green = {59, 3};   // green tunic, fair hair
constexpr human_palette trader = {105, 22};         // russet coat, dark hair
constexpr human_palette guard = {122, 288};         // grey tunic, black hair
constexpr human_palette clansman = {247, 31};       // the desert clan's yellow robe, black beard
constexpr human_palette human_palettes[] = {villager_blue, villager_green, trader, guard, clansman};
// A creature on the doll shows doll_body_pictures[its palette] alone.
constexpr int wolf_doll_picture = 27;

// ---------------------------------------------------------------- GRAPH.RES sprites
// Sprite numbers are sprite_directory indices. A tile map byte holds the
// number + 1; a location's water_tileset holds the water's number itself.
struct sprite_piece {
    int number;
    int palette;
    int width;
    int height;
    int foot_x;  // for tiles and the water: the picture's centre
    int foot_y;
};

// Terrain tiles: 114 x 64 pictures of the 116 x 64 diamonds (the view puts
// tile (row r, column k) at x 116 k, plus 58 on odd rows, y 32 r), each
// filling its diamond with a pixel to spare at the tips. Layer 1 (the
// ground):
constexpr int tile_w = 114, tile_h = 64;
constexpr sprite_piece tile_grass = {0, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece tile_grass_dark = {1, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece tile_meadow = {2, palette_ground, tile_w, tile_h, 58, 32};  // grass with flowers
constexpr sprite_piece tile_earth = {3, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece tile_sand = {4, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece tile_road = {5, palette_paving, tile_w, tile_h, 58, 32};    // packed earth
constexpr sprite_piece tile_paving = {6, palette_paving, tile_w, tile_h, 58, 32};  // square flagstones
// Layer 2 (drawn over layer 1): grass reaching in from one side of the
// tile, covering that half (named by the side's direction), and scatter.
constexpr sprite_piece overlay_grass_nw = {8, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece overlay_grass_ne = {9, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece overlay_grass_se = {10, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece overlay_grass_sw = {11, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece overlay_tufts = {12, palette_ground, tile_w, tile_h, 58, 32};
constexpr sprite_piece overlay_pebbles = {13, palette_paving, tile_w, tile_h, 58, 32};
constexpr sprite_piece terrain_tiles[] = {tile_grass, tile_grass_dark, tile_meadow, tile_earth,
                                          tile_sand,  tile_road,       tile_paving};
constexpr sprite_piece terrain_overlays[] = {overlay_grass_nw, overlay_grass_ne, overlay_grass_se,
                                             overlay_grass_sw, overlay_tufts,    overlay_pebbles};

// The water texture: 256 x 256, seamless in both directions.
constexpr sprite_piece water = {20, palette_water, 256, 256, 128, 128};

// Outdoor static sprites. The fences run along one cell side between two
// cell centres: fence_ne from the foot to the cell centre up and right
// (+29, -16), fence_nw from the foot to the one up and left (-29, -16).
constexpr sprite_piece boulder = {30, palette_outdoor, 72, 56, 36, 44};
constexpr sprite_piece stones = {31, palette_outdoor, 48, 30, 24, 22};
constexpr sprite_piece bush = {32, palette_outdoor, 68, 60, 34, 50};
constexpr sprite_piece shrub = {33, palette_outdoor, 44, 40, 22, 33};
constexpr sprite_piece fence_ne = {34, palette_outdoor, 48, 58, 8, 48};
constexpr sprite_piece fence_nw = {35, palette_outdoor, 48, 58, 40, 48};
constexpr sprite_piece well = {36, palette_outdoor, 76, 100, 38, 80};
constexpr sprite_piece market_stall = {37, palette_outdoor, 140, 130, 70, 100};  // a trader's counter
// The desert clan's camp: a ridge tent of yellow cloth, its door to the
// south-east, and the clan's yellow banner on its pole.
constexpr sprite_piece tent = {38, palette_outdoor, 104, 100, 52, 76};
constexpr sprite_piece banner = {39, palette_outdoor, 64, 144, 14, 136};
// Moored at a location's ship position, which is the picture's top-left
// (the location table names sprite 340).
constexpr sprite_piece ship = {340, palette_outdoor, 300, 200, 150, 150};
constexpr sprite_piece outdoor_sprites[] = {boulder, stones, bush, shrub, fence_ne, fence_nw,
                                           well,    market_stall, tent, banner, ship};

// The house's interior sprites (its interior list). The floor's foot is the
// house's origin: it fills the house's floor diamond exactly.
constexpr sprite_piece house_floor = {40, palette_furniture, 348, 192, 174, 96};
constexpr sprite_piece table = {41, palette_furniture, 72, 60, 36, 46};
constexpr sprite_piece bed = {42, palette_furniture, 104, 76, 52, 50};  // head end to the north-west
constexpr sprite_piece bench = {43, palette_furniture, 64, 44, 32, 32};
constexpr sprite_piece barrel = {44, palette_furniture, 34, 48, 17, 42};
constexpr sprite_piece interior_sprites[] = {house_floor, table, bed, bench, barrel};

// ---------------------------------------------------------------- LIGHTS.RES
// Levels of a location's light map (tile mask = level - 1).
constexpr int light_lamp = 1;         // a lamp on the tile itself
constexpr int light_from_first = 2;   // 2 + direction: light spilling in from that neighbour
constexpr int light_dim = 10;         // an even, dim light over the whole tile
constexpr int light_glow_first = 11;  // 11-19: a glow from the tile's centre, ever wider

// ---------------------------------------------------------------- OBJECTS.RES
// Map object sets. Each set's frames carry their own drawing offsets, so a
// map object's x, y is simply its origin: the ground point named here.
struct object_piece {
    int id;
    int palette;  // the map object's palette_offset / 512
    int frames;   // animation frames (they play while the map object's frame timer is not 0)
    int frame_delay;
    int flames;
};
// A house that opens: origin at the centre of its floor diamond, whose
// corners lie at (-174, 0), (0, -96), (174, 0), (0, 96) from it (six cells
// along each side). Cells whose centres lie inside the diamond are indoors;
// cells on its edges are walls, except the door in the south-east wall,
// centred at (87, 48) from the origin. The body holds the back walls, the
// front sprite the low stubs of the front walls, the roof the whole outside
// (front walls, door, windows and roof). Its picture's lowest row is the
// south corner; flag 0x08 raises its foot so that units beside the front
// walls are drawn over it.
constexpr object_piece house = {30, palette_house, 1, 0, 0};
constexpr int house_half_width = 174, house_half_height = 96;
// The same house as the village building "Дом старосты" standing: building
// type 0 shows kind 7 + state, so kind 10 (set 40) in state 3.
constexpr int headman_house_set = 40;
constexpr int house_door_x = 87, house_door_y = 48;
// A broad-leaved tree, origin at the foot of its trunk (one cell).
constexpr object_piece oak = {31, palette_trees, 1, 0, 0};
// A birch swaying in the wind: four frames, two ticks each.
constexpr object_piece birch = {32, palette_trees, 4, 2, 0};
// A chest to hold a container pile, origin at the centre of its base.
constexpr object_piece chest = {33, palette_camp, 1, 0, 0};
// A campfire, origin at the centre of the fire: three flames (types 0, 1, 2).
// With two or more flames its body is drawn untinted and casts no shadow.
constexpr object_piece campfire = {34, palette_camp, 1, 0, 3};
// Kiringholm's pier, the village building "Причал" (building type 14): its
// map object shows kind 281 + state, the set 311 + state: posts (0), beams
// (1), half the deck (2), standing (3), burning with two flames (4),
// collapsed (5) and a ruin of charred stumps (6). Origin at the shore end of
// its deck, which runs north-east into the lake.
constexpr int pier_first_set = 311;
constexpr int pier_states = 7;
constexpr int pier_burning = 4;
constexpr object_piece pier_state(int state) {
    return {pier_first_set + state, palette_outdoor, 1, 0, state == pier_burning ? 2 : 0};
}
constexpr object_piece object_sets[] = {house,        oak,          birch,        chest,        campfire,
                                        pier_state(0), pier_state(1), pier_state(2), pier_state(3), pier_state(4),
                                        pier_state(5), pier_state(6)};

// The wolf: creature set 0 (a unit's body_type) with its palette
// palette_wolf. Every action 0-5 (stand, walk, hurt, dying, rise, bite) and
// facing has frames; its frames carry shadow masks. The creature letter is
// the unit writer's choice ('Z' behaves like a wolf: it spreads over enemies
// nobody attacks yet).
constexpr int wolf_set = 0;

// ---------------------------------------------------------------- HEROES.RES
// Every action 0-20 and facing has frames; each frame holds the body (layer
// 0 and 49-55: all body types share it) and the item layers below with
// their shadow masks (body armour casts none). An item kind of another form
// shows nothing on the figure.
constexpr int layer_sword = 1;     // form 1: every sword and knife, 1-4
constexpr int layer_axe = 5;       // form 5: every one-handed axe, 5-8
constexpr int layer_bow = 19;      // form 19: every bow, 19 and 20
constexpr int layer_armour = 23;   // form 23: item types 120, 154, 188 (and 209, whose palette 9 is empty)
constexpr int layer_shield = 30;   // form 30: item types 124, 158, 192 (in hand 30, carried 36)
constexpr int layer_helmet = 43;   // form 43: item types 129, 201

// ---------------------------------------------------------------- items
// Item kinds of the built-in table that the sample world draws in full:
// icon (INTERF.RES), ground picture (INTERF.RES), figure layer and doll
// pictures (DOLL.RES, from the kind's doll sprite on) come from the table.
struct item_piece {
    int type;
    int icon;
    int ground;
    int doll_first;  // 0: none
    int doll_count;
};
constexpr item_piece sword = {102, 148, 166, 243, 4};   // doll 243 sheathed, 244 off hand sheathed, 246 in hand
constexpr item_piece axe = {104, 150, 154, 245, 4};     // doll 245 sheathed, 247 off hand drawn, 248 in hand
constexpr item_piece bow = {115, 39, 155, 118, 2};      // doll 118 on the back, 119 held
constexpr item_piece arrows = {202, 170, 153, 54, 1};   // doll 54: the quiver
constexpr item_piece shield = {124, 135, 165, 207, 2};  // doll 207 on the arm, 208 on the back
constexpr item_piece helmet = {129, 62, 161, 159, 1};
constexpr item_piece armour = {120, 56, 158, 148, 2};   // doll 148 even body types, 149 odd
constexpr item_piece balm = {85, 71, 163, 0, 0};        // a potion
constexpr item_piece gold = {5, 101, 163, 0, 0};        // a bag of money
constexpr item_piece keys = {25, 130, 163, 0, 0};
constexpr item_piece cup = {47, 107, 163, 0, 0};         // "Чаша воеводы": charisma + 10
constexpr item_piece white_root = {82, 83, 167, 0, 0};   // an ingredient
constexpr item_piece empty_jar = {83, 80, 163, 0, 0};
constexpr item_piece strong_draught = {90, 75, 163, 0, 0};  // "Зелье"
constexpr item_piece items[] = {sword, axe, bow, arrows, shield, helmet, armour, balm, gold, keys,
                                cup, white_root, empty_jar, strong_draught};
// The desert clan's brew, which the raiders carry (its icon with the clan's
// art); it lies on the ground as the generic pile.
constexpr item_piece brew = {89, 74, 163, 0, 0};
// The table numbers the two kinds' four doll pictures so that they share
// two: 245 is the axe sheathed (for the sword it would be its drawn off
// hand) and 246 the sword in hand (for the axe its sheathed off hand). A
// sword drawn in the off hand or an axe sheathed there shows the other kind.

// ---------------------------------------------------------------- INTERF.RES
constexpr int image_pile = 163;  // the generic ground pile (money, several items)
// Selection markers under a selected human: drawn at the figure's top-left,
// they carry the ring around the feet at (127, 144) within themselves.
constexpr int image_marker_low = 172;    // health 400 or less
constexpr int image_marker_half = 126;   // 800 or less
constexpr int image_marker_well = 178;   // above
constexpr int image_arrow_first = 184;   // arrows in flight: 184 + 2 x facing and the next
// The message box of a raid (drawn at 400, 250) and its OK button, up and
// pressed (at 570, 325).
constexpr int image_message_box = 174, image_ok = 182, image_ok_pressed = 183;
// Faces on the doll for units without a portrait: 274 + 41 + body type.
constexpr int image_face_first = 315;
constexpr int face_count = 8;

}  // namespace sample_world::catalogue
