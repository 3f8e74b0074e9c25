#pragma once
// A unit's current animation frame as the drawing passes read it, and where
// the unit stands on the screen. A human's frame is HEROES.RES frame
// `frame_record`: two tables of 56 layer entries (shadow masks, then
// pictures). A creature's is frame record `frame_record` of the creature
// sprite set its `body_type` names: a shadow mask and a picture placed by
// four offsets. Every offset comes from data and is checked against the
// bytes that hold it; what cannot be read is no picture.
#include "base/types.h"
#include "gfx/picture.h"

struct unit;

constexpr i32 figure_layer_count = 56;
constexpr u32 human_frame_picture_table = 224;  // the shadow table is at 0
constexpr i32 human_figure_width = 256;
constexpr i32 human_figure_height = 150;

// The bytes of a human's current frame; null (size 0) when the frame number
// names no frame.
struct human_frame_view {
    const u8* bytes = nullptr;
    u32 size = 0;
};
human_frame_view human_frame_of(const unit* u);
// Picture layer `layer` of the frame and the figure row it starts at; null
// when the layer is empty in this frame.
const rle_sprite8* human_frame_picture(const human_frame_view& frame, i32 layer, i32* first_row);
// Shadow layer `layer` and the rows it lies below the figure's origin.
const shadow_mask* human_frame_shadow(const human_frame_view& frame, i32 layer, i32* rows_down);

struct creature_frame {
    const rle_sprite8* picture = nullptr;
    const shadow_mask* shadow = nullptr;  // null: the frame casts none
    i32 shadow_dx = 0, shadow_dy = 0;     // from the unit's drawing origin
    i32 dx = 0, dy = 0;
};
// False when the creature's set is not loaded or the frame cannot be read.
bool creature_frame_of(const unit* u, creature_frame& out);

// Where the unit is drawn: its drawing origin on the screen, plus for a
// creature its frame's offset.
void unit_screen_position(const unit* u, i32* x, i32* y);
// Whether a unit drawn at (x, y) touches the map area.
bool unit_on_screen(const unit* u, i32 x, i32 y);
// The foot row of a living unit drawn at screen row y: below its picture,
// and 60 rows lower still for the creature letters 'R' and 'I', which stand
// over what lies up to 60 rows below them.
i32 standing_foot_row(const unit* u, i32 y);
// The unit's 1-based id, or 0 for a record that is not one of `units`.
i32 unit_id_or_none(const unit* u);
