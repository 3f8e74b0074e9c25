#pragma once
// What the sample world's location, figure and item art shares: palettes of
// shade ramps, value noise for textures, and the small scene renderer the
// pieces are modelled in (sample_world_art_render.cpp).
//
// Every 8-bit palette of the art is 16 ramps of 16 shades: colour index
// 16 r + s is shade s of ramp r, 0 the darkest and 15 the lightest, 10 the
// ramp's own colour. Drawing code works in ramps and shades, so a figure or
// a building can be lit by picking the shade.
#include <array>
#include <vector>

#include "support/objects_res_writer.h"
#include "sample/sample_world_canvas.h"

namespace sample_world::art {

constexpr int ramp_count = 16;
constexpr int shade_count = 16;
constexpr int base_shade = 10;
constexpr int index_of(int ramp, int shade) {
    return ramp * shade_count + (shade < 0 ? 0 : shade > 15 ? 15 : shade);
}

using palette = std::array<u16, 256>;
// Ramp r runs from near black through bases[r] (shade 10) to a pale tint of
// it; ramps not given are black.
palette ramp_palette(const std::vector<u16>& bases);
// The colours of a 5:5:5 palette stored 5:6:5 (the paper-doll pictures).
std::array<u16, 256> to_565(const palette& colours);

// Value noise in [0, 1): hash of a lattice point and smooth noise between
// lattice points `cell` pixels apart; `period` (a multiple of cell, 0 none)
// makes it repeat, for textures that tile.
double hash01(int x, int y, int seed);
double smooth_noise(double x, double y, double cell, int seed, int period = 0);

// ---------------------------------------------------------------- 3D scenes
struct vec3 {
    double x = 0, y = 0, z = 0;
};
// Forced inline: the renderer calls them per pixel, also in debug builds.
[[gnu::always_inline]] inline vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
[[gnu::always_inline]] inline vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
[[gnu::always_inline]] inline vec3 operator*(vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
[[gnu::always_inline]] inline double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 cross(vec3 a, vec3 b);
vec3 normalised(vec3 a);
// Turns a point about the vertical axis by `degrees` (counter-clockwise
// seen from above).
vec3 turned(vec3 p, double degrees);

// The ground is x east, y north, z up, in map pixels; the screen shows x as
// is and y = -(north x ground_squash) - up, the grid's 58 x 32 diamonds.
constexpr double ground_squash = 16.0 / 29.0;

// How a shape's pixels are coloured: a ramp, a shade offset, and an optional
// rule that picks ramp and shade from the lit shade and the surface point.
struct paint {
    int ramp = 1;
    int lift = 0;                         // added to the lit shade
    int (*texture)(int ramp, int shade, vec3 at, vec3 normal) = nullptr;  // returns a colour index
    int layer = 0;                        // which picture of a multi-layer model it belongs to
};

// A capsule (a sphere when a == b) or a flat convex polygon.
struct shape {
    bool polygon = false;
    vec3 a, b;
    double radius = 0;
    std::vector<vec3> corners;  // polygon corners in order
    paint look;
};
shape capsule(vec3 a, vec3 b, double radius, paint look);
shape ball(vec3 centre, double radius, paint look);
shape flat(std::vector<vec3> corners, paint look);

// Moves every point of the shapes (capsule ends, polygon corners).
template <class Move>
void move_points(std::vector<shape>& shapes, Move move) {
    for (shape& s : shapes) {
        s.a = move(s.a), s.b = move(s.b);
        for (vec3& c : s.corners) c = move(c);
    }
}
// Turns the shapes about the vertical by `degrees`.
void turn_all(std::vector<shape>& shapes, double degrees);
// Raises or lowers the shapes so that the lowest point of those in `layer`
// (all shapes: -1) touches the ground.
void rest_on_ground(std::vector<shape>& shapes, int layer = -1);

// Building blocks: a box (half sizes along its own axes, turned about the
// vertical by `turn` degrees) and an upright prism of `sides` faces with a
// flat top, both as flat faces.
void add_box(std::vector<shape>& out, vec3 centre, vec3 half, double turn, paint look);
void add_prism(std::vector<shape>& out, vec3 base, double radius, double height, int sides, paint side,
               paint top);

// A scene rendered into pixels: per pixel the colour index, the distance
// from the viewer (larger = further) and the shape's layer; -1 where empty.
struct render {
    int width = 0, height = 0;
    std::vector<int> index;
    std::vector<double> depth;
    std::vector<int> layer;
    render(int w, int h);
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The camera: the screen pixel of the ground origin, a scale, and how steep
// the view is (ground_squash for the map; a smaller value looks more from
// the front, as the paper doll does).
struct camera {
    double origin_x = 0, origin_y = 0;
    double scale = 1;
    double squash = ground_squash;
};

// Draws the shapes into the render, nearest surface winning, lit from the
// south-west above.
void draw_shapes(render& r, const std::vector<shape>& shapes, const camera& cam);
// The pixels around the ground origin at (0, 0) that the shapes (or their
// shadows) may cover: x0, y0, x1, y1.
std::array<int, 4> shapes_bounds(const std::vector<shape>& shapes, bool shadows);
// Where the shapes' shadows fall on the ground (z = 0), as a coverage mask.
std::vector<bool> shadow_of(int w, int h, const std::vector<shape>& shapes, const camera& cam);

// The pixels of `part` that lie in front of `base` (or where it has none);
// pixel (x, y) of part lies over pixel (x + dx, y + dy) of base.
canvas in_front(const render& part, const render& base, int dx = 0, int dy = 0);
// A canvas of the render's pixels whose layer is `layer` (all layers: -1).
canvas layer_canvas(const render& r, int layer = -1);
// Rings the opaque pixels of the canvas with shade 1 of their own ramp on
// the transparent side, except where `keep_clear` (same size, may be empty)
// is opaque.
void outline(canvas& c, const canvas* keep_clear = nullptr);
canvas mask_canvas(int w, int h, const std::vector<bool>& covered);
// A shadow_mask of the canvas's opaque pixels.
bytes encode_mask(const canvas& c);
// The rectangle x0, y0, x1, y1 of the canvas as a picture (pixel_bytes 1)
// or a mask (0), each row preceded by `lead` transparent pixels.
bytes encode_part(const canvas& c, const std::array<int, 4>& box, int pixel_bytes, int lead = 0);

// The shapes drawn outlined into a w x h picture whose pixel (foot_x,
// foot_y) shows the ground origin: a static sprite or an object's picture.
canvas model_picture(const std::vector<shape>& shapes, int w, int h, int foot_x, int foot_y);
// Their shadow on the ground as a mask picture of the same placement.
canvas model_shadow(const std::vector<shape>& shapes, int w, int h, int foot_x, int foot_y);

// The shapes drawn around the ground origin and cut to their pixels: the
// outlined picture and its shadow, each with its top-left relative to the
// origin (a creature's or map object's frame).
objects_res::frame_art posed_frame(const std::vector<shape>& shapes);

// The smallest rectangle holding every opaque pixel: x0, y0, x1, y1; all -1
// for an empty canvas.
std::array<int, 4> opaque_bounds(const canvas& c);
canvas crop(const canvas& c, int x0, int y0, int x1, int y1);

}  // namespace sample_world::art
