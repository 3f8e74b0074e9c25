#pragma once
// The sample world's art for locations, figures and items, each piece put
// into the contents of the file that holds it, at the numbers of
// sample_world_catalogue.h.
#include <map>

#include "support/doll_res_writer.h"
#include "support/graph_res_writer.h"
#include "support/heroes_res_writer.h"
#include "support/interface_res_writer.h"
#include "support/lights_res_writer.h"
#include "support/objects_res_writer.h"

namespace sample_world::art {

// GRAPH.RES: terrain tiles and the water, with their palettes.
void add_terrain(fixture::graph_res_contents& graph);
// GRAPH.RES: outdoor and interior static sprites and the ship, with their palettes.
void add_props(fixture::graph_res_contents& graph);
// GRAPH.RES: the palettes of the map objects and the wolf; of the human
// figures, their equipment and the blinking target; of the item pictures.
void add_object_palettes(fixture::graph_res_contents& graph);
void add_figure_palettes(fixture::graph_res_contents& graph);
void add_item_palettes(fixture::graph_res_contents& graph);
// LIGHTS.RES.
fixture::lights_res_contents light_maps();
// OBJECTS.RES: the map object sets and the wolf's creature set.
objects_res::objects_res_contents object_sets();
// Kiringholm's pier in building state 0-6 (part of the above).
objects_res::objects_res_set pier_set(int state);
// The wolf's creature set, palette and paper-doll picture (parts of the
// above and below).
objects_res::objects_res_set wolf_set();
void add_wolf_palette(fixture::graph_res_contents& graph);
fixture::doll_picture_entry wolf_doll_picture();
// INTERF.RES: the arrows in flight (part of add_item_pictures).
void add_arrows_in_flight(fixture::interf_res_contents& set);
// HEROES.RES.
fixture::heroes_res_contents human_figures();
// DOLL.RES, by picture number.
std::map<int, fixture::doll_picture_entry> doll_pictures();
// INTERF.RES: item icons and ground pictures, selection markers, arrows in
// flight and the faces of units without a portrait.
void add_item_pictures(fixture::interf_res_contents& set);
// INTERF.RES: an icon and a ground picture for every other kind of the item
// table, from its family's model (whatever a trader's restock or a script
// brings shows in the slots and on the ground). Added last: a number the
// set already holds keeps its picture.
void add_item_kind_pictures(fixture::interf_res_contents& set);

}  // namespace sample_world::art
