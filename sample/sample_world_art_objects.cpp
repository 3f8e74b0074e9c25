// The map objects of the sample world (OBJECTS.RES sets 30-34): a house
// that opens to show its inside, a broad tree, a birch swaying in the wind,
// a chest for a container pile and a campfire with three flames.
#include "support/fast_in_debug.h"

#include <cmath>
#include <numbers>

#include "sample/sample_world_art.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using shapes = std::vector<shape>;

// Each ramp numbers from 1. In add_object_palettes, every ramp_palette list gives one leading dark
// colour followed by one colour per ramp. The nine house ramps therefore take ten colours, the six
// tree ramps seven, and the seven camp ramps eight.
enum house_ramp { plaster = 1, timber, shingle, foundation, door_wood, glass, inner_plaster, chimney_stone, iron_band };
enum tree_ramp { bark = 1, bark_light, leaf, leaf_dark, leaf_light, birch_bark };
enum camp_ramp { chest_wood = 1, chest_iron, brass, log, ember, fire_stone, ash };

paint look(int ramp, int lift = 0) { return {ramp, lift, nullptr, 0}; }

// ---------------------------------------------------------------- the house
// Its square floor is turned 45 degrees: a runs to the north-east, b to the
// north-west, each from -h to h.
constexpr double h = cat::house_half_width / std::numbers::sqrt2;
// In the object models, z is height and the ground is the x-y plane. This differs from the item
// models, where z is the icon's vertical axis.
constexpr double wall_height = 78, wall_thickness = 5, roof_rise = 70, overhang = 9;
const vec3 axis_a{1 / std::numbers::sqrt2, 1 / std::numbers::sqrt2, 0};
const vec3 axis_b{-1 / std::numbers::sqrt2, 1 / std::numbers::sqrt2, 0};

// Converts floor-square coordinates into world space. For example, house_point(h, h, 0) lies on
// the +y axis, √2·h from the centre.
vec3 house_point(double a, double b, double z) { return axis_a * a + axis_b * b + vec3{0, 0, z}; }

// Plaster between dark timbers: posts every 41 along a wall, sills, plates
// and a rail at half height, braces in every other bay.
int timbered(int ramp, int shade, vec3 at, vec3 normal) {
    // If the wall's normal lies mostly along one axis, the wall runs along the other, and u
    // measures position along the wall. fmod keeps the sign of its argument, so the offset of 200
    // keeps bay in 0 to 41 for points within 200 of the centre.
    const bool across_a = std::abs(dot(normal, axis_a)) > std::abs(dot(normal, axis_b));
    const double u = (across_a ? dot(at, axis_b) : dot(at, axis_a)) + 200, z = at.z;
    const double bay = std::fmod(u, 41);
    if (z > wall_height) return index_of(ramp, shade + static_cast<int>(2 * smooth_noise(u, z, 3, 301)) - 1);  // a gable
    // Posts fill the first 4 units of every 41-unit bay. Beams are the sill below z = 5, the plate
    // within 5 of the wall top, and the rail within 2 of z = 40.
    const bool post = bay < 4, beam = z < 5 || z > wall_height - 5 || std::abs(z - 40) < 2;
    // rise goes from 0 at z = 5 to 1 at z = 73. A brace lies where the fraction across the bay
    // matches rise. For example, at z = 56, rise = 51/68 = 0.75, so the brace pixel falls near bay
    // 30.75. Braces appear only in even bays and only above the rail.
    const double rise = (z - 5) / (wall_height - 10), across = bay / 41;
    const bool brace = static_cast<int>(u / 41) % 2 == 0 && std::abs(across - rise) < 0.07 && z > 42;
    // Timbers always use the timber ramp one shade darker, whatever ramp the wall itself is
    // painted with.
    if (post || beam || brace) return index_of(timber, shade - 1);
    return index_of(ramp, shade + static_cast<int>(2 * smooth_noise(u, z, 3, 301)) - 1);
}

int shingles(int ramp, int shade, vec3 at, vec3) {
    // The ridge runs along a at b = 0, so |across| is the horizontal distance from the ridge. The
    // factor 1.18 turns it into distance along the slope.
    const double across = dot(at, axis_b), along = dot(at, axis_a) + 300;
    const double slope = std::abs(across) * 1.18;  // distance down the roof from the ridge
    const int row = static_cast<int>(slope / 7);
    // Rows are 7 units deep, and shingles are 12 wide. Odd rows are shifted by 6, half a shingle,
    // so the joints stagger. The bottom 1.2 of each row and the 1-unit joints are drawn three
    // shades darker.
    const double joint = std::fmod(along + (row % 2) * 6, 12);
    if (slope - row * 7 < 1.2 || joint < 1.0) return index_of(ramp, shade - 3);
    return index_of(ramp, shade + static_cast<int>(3 * hash01(row, static_cast<int>(along / 12), 311)) - 1);
}

int planked(int ramp, int shade, vec3 at, vec3) {
    // Planks are 8 units wide along a. Dark battens cross them at z = 10 and z = 36, within the
    // 48-unit door.
    const double u = dot(at, axis_a) + 100;
    if (std::fmod(u, 8) < 1 || std::abs(at.z - 10) < 1.5 || std::abs(at.z - 36) < 1.5) return index_of(ramp, shade - 3);
    return index_of(ramp, shade);
}

int stonework(int ramp, int shade, vec3 at, vec3) {
    // Courses are 5 units high, and odd courses are shifted by 5, half a 10-unit stone, so the
    // vertical joints alternate.
    const int course = static_cast<int>(at.z / 5);
    const double u = dot(at, axis_a) + dot(at, axis_b) + 300 + (course % 2) * 5;
    if (std::fmod(at.z, 5) < 0.8 || std::fmod(u, 10) < 1) return index_of(ramp, shade - 3);
    return index_of(ramp, shade + static_cast<int>(3 * hash01(course, static_cast<int>(u / 10), 321)) - 1);
}

// A wall as a box between two points of the floor square, `height` high.
void add_wall(shapes& out, double a0, double b0, double a1, double b1, double height, paint look) {
    // The box's first half-extent is half the run plus half the thickness. Each wall therefore
    // reaches half a thickness past its end points, and walls that meet fill the corner. For
    // example, the wall from (-h, h) to (h, h) runs along axis_a, so atan2 gives a turn of 45
    // degrees.
    const vec3 from = house_point(a0, b0, 0), to = house_point(a1, b1, 0);
    const vec3 mid = (from + to) * 0.5 + vec3{0, 0, height / 2};
    const vec3 run = to - from;
    const double turn = std::atan2(run.y, run.x) * 180 / M_PI;
    add_box(out, mid, {std::sqrt(dot(run, run)) / 2 + wall_thickness / 2, wall_thickness / 2, height / 2}, turn, look);
}

// The back walls seen from inside, with the foundation along them.
shapes house_body() {
    shapes out;
    const paint inside{inner_plaster, 0, timbered, 0};
    // These walls at b = h and a = h are the back walls. The opened house draws them with inner
    // plaster under the same timbering.
    add_wall(out, -h, h, h, h, wall_height, inside);
    add_wall(out, h, -h, h, h, wall_height, inside);
    return out;
}

// The front walls cut low, with a gap for the door.
shapes house_front() {
    shapes out;
    const paint stub{foundation, 0, stonework, 0};
    // The a = -h wall is whole. The b = -h wall is split by a gap from a = -17 to 17 that leaves
    // the doorway clear.
    constexpr double stub_height = 12, door = 17;
    add_wall(out, -h, -h, -h, h, stub_height, stub);
    add_wall(out, -h, -h, -door, -h, stub_height, stub);
    add_wall(out, door, -h, h, -h, stub_height, stub);
    return out;
}

// A window on a wall face: a dark pane in a timber frame, a hair in front
// of the wall. `normal` points out of the wall.
void add_window(shapes& out, vec3 centre, vec3 along, vec3 normal) {
    // front sits 0.6 outside the face. The pane is 0.3 further out than its 18 by 22 frame, and
    // the 1.2-wide timber bar is 0.6 further still, so each layer covers the one behind it.
    const vec3 front = centre + normal * 0.6, up{0, 0, 1};
    auto quad = [&](double w, double hgt, double lift_out) {
        const vec3 c = front + normal * lift_out;
        return std::vector<vec3>{c - along * w - up * hgt, c + along * w - up * hgt, c + along * w + up * hgt,
                                 c - along * w + up * hgt};
    };
    out.push_back(flat(quad(9, 11, 0), look(timber)));
    out.push_back(flat(quad(7, 9, 0.3), look(glass)));
    out.push_back(flat({front + normal * 0.6 - up * 9, front + normal * 0.6 + up * 9,
                        front + normal * 0.6 + up * 9 + along * 1.2, front + normal * 0.6 - up * 9 + along * 1.2},
                       look(timber)));
}

// The closed house as seen from outside: all four walls, windows, the door,
// the gabled roof along the north-east axis and a chimney.
shapes house_outside() {
    shapes out;
    const paint wall{plaster, 0, timbered, 0};
    add_wall(out, -h, -h, -h, h, wall_height, wall);
    add_wall(out, -h, -h, h, -h, wall_height, wall);
    add_wall(out, -h, h, h, h, wall_height, wall);
    add_wall(out, h, -h, h, h, wall_height, wall);
    // These values mark the outer faces of the a = -h and b = -h walls, half a thickness beyond
    // their centre lines.
    const double out_a = -h - wall_thickness / 2, out_b = -h - wall_thickness / 2;
    // Two windows go on the a = -h wall at b = ±h/2. The third goes on the b = -h wall at a =
    // -h/2, which keeps a = 0 free for the 32-wide, 48-high door.
    for (const double b : {-h / 2, h / 2}) add_window(out, house_point(out_a, b, 50), axis_b, axis_a * -1);
    add_window(out, house_point(-h / 2, out_b, 50), axis_a, axis_b * -1);
    const vec3 door = house_point(0, out_b - 0.6, 0);
    out.push_back(flat({door - axis_a * 16, door + axis_a * 16, door + axis_a * 16 + vec3{0, 0, 48},
                        door - axis_a * 16 + vec3{0, 0, 48}},
                       {door_wood, 0, planked, 0}));
    // The eaves reach overhang beyond the walls and start 3 below the wall top, so the roof covers
    // the plates. The ridge is at 78 + 70 = 148.
    const double ea = h + overhang, eb = h + overhang, ridge = wall_height + roof_rise;
    const paint roof{shingle, 0, shingles, 0};
    out.push_back(flat({house_point(-ea, -eb, wall_height - 3), house_point(ea, -eb, wall_height - 3),
                        house_point(ea, 0, ridge), house_point(-ea, 0, ridge)},
                       roof));
    out.push_back(flat({house_point(-ea, eb, wall_height - 3), house_point(ea, eb, wall_height - 3),
                        house_point(ea, 0, ridge), house_point(-ea, 0, ridge)},
                       roof));
    // The gable triangles at a = ±h rise to 2 below the ridge, under the roof planes. They use the
    // wall paint, so timbered's z > wall_height branch shades them as plain plaster.
    for (const double a : {-h, h})
        out.push_back(flat({house_point(a, -h, wall_height), house_point(a, h, wall_height), house_point(a, 0, ridge - 2)},
                           wall));
    // The half-extents make a 14 by 14 stack spanning z = 112 to 164. The 45-degree turn squares
    // it with the house axes.
    add_box(out, house_point(h * 0.45, h * 0.3, ridge - 10), {7, 7, 26}, 45, {chimney_stone, 0, stonework, 0});
    return out;
}

// The three pictures share one rectangle: the body's, which the front and
// roof are drawn at.
objects_res::objects_res_set house_set() {
    constexpr int size = 512, foot_x = 256, foot_y = 330;
    const canvas body = model_picture(house_body(), size, size, foot_x, foot_y);
    const canvas front = model_picture(house_front(), size, size, foot_x, foot_y);
    const shapes outside = house_outside();
    const canvas roof = model_picture(outside, size, size, foot_x, foot_y);
    // All three pictures are cut to the closed house's opaque bounds, so the body, front and roof
    // layers line up pixel for pixel. dx and dy give that box's top-left relative to the foot
    // point (256, 330).
    const auto box = opaque_bounds(roof);
    objects_res::object_art art;
    objects_res::frame_art frame;
    frame.picture = encode_part(body, box, 1);
    frame.dx = static_cast<i16>(box[0] - foot_x), frame.dy = static_cast<i16>(box[1] - foot_y);
    // The shadow is taken from the closed house, with its own bounds and its own offset from the
    // foot.
    const canvas shadow = model_shadow(outside, size, size, foot_x, foot_y);
    const auto dark = opaque_bounds(shadow);
    frame.shadow = encode_part(shadow, dark, 0);
    frame.shadow_dx = static_cast<i16>(dark[0] - foot_x), frame.shadow_dy = static_cast<i16>(dark[1] - foot_y);
    art.frames = {frame};
    art.front = encode_part(front, box, 1);
    art.roof = encode_part(roof, box, 1);
    return objects_res::object_set(art);
}

// ---------------------------------------------------------------- trees

int barked(int ramp, int shade, vec3 at, vec3) {
    // For birch bark, cells 3 units tall whose hash exceeds 0.8 become dark bark marks. Elsewhere,
    // noise varies the shade of the given ramp.
    if (ramp == birch_bark && hash01(static_cast<int>(at.z / 3), static_cast<int>(at.x + at.y), 331) > 0.8)
        return index_of(bark, shade - 3);
    return index_of(ramp, shade + static_cast<int>(3 * smooth_noise(at.x * 2 + at.y * 2, at.z, 2, 332)) - 1);
}

int foliage(int ramp, int shade, vec3 at, vec3) {
    // The same hash n picks both the leaf ramp (dark below 0.25, light above 0.85, otherwise the
    // given ramp) and the shade offset.
    const double n = hash01(static_cast<int>(std::floor(at.x * 0.7)), static_cast<int>(std::floor(at.z * 0.7 + at.y * 0.3)), 341);
    const int r = n < 0.25 ? leaf_dark : n > 0.85 ? leaf_light : ramp;
    return index_of(r, shade + static_cast<int>(3 * n) - 1);
}

// Leaf balls filling an ellipsoid around `centre`, bent sideways by `sway`
// pixels at the top.
void add_crown(shapes& out, vec3 centre, vec3 radii, int count, double size, int seed, double sway) {
    for (int i = 0; i < count; ++i) {
        // a is the azimuth, and u is the cosine of the polar angle. d is a cube root, which
        // spreads the points evenly through the volume rather than crowding them near the centre.
        const double a = 2 * M_PI * hash01(i, 0, seed), u = 2 * hash01(i, 1, seed) - 1;
        const double d = std::cbrt(hash01(i, 2, seed)), ring = std::sqrt(1 - u * u) * d;
        vec3 p = centre + vec3{radii.x * ring * std::cos(a), radii.y * ring * std::sin(a), radii.z * u * d};
        // The shift grows in proportion to height, reaching the full sway at z = centre.z +
        // radii.z, the crown's top.
        p.x += sway * (p.z / (centre.z + radii.z));
        out.push_back(ball(p, size * (0.8 + 0.4 * hash01(i, 3, seed)), {leaf, 0, foliage, 0}));
    }
}

shapes oak() {
    shapes out;
    const paint trunk{bark, 0, barked, 0};
    out.push_back(capsule({0, 0, 0}, {0, 0, 48}, 5.5, trunk));
    out.push_back(capsule({0, 0, 40}, {-14, 6, 62}, 3, trunk));
    out.push_back(capsule({0, 0, 44}, {13, -4, 64}, 3, trunk));
    add_crown(out, {0, 0, 76}, {36, 32, 26}, 46, 11, 351, 0);
    return out;
}

shapes birch(int frame) {
    shapes out;
    // Over all the frames, the sway makes one full sine cycle of amplitude 3. The trunk top moves
    // only 0.3 of it.
    const double sway = 3 * std::sin(2 * M_PI * frame / cat::birch.frames);
    out.push_back(capsule({0, 0, 0}, {sway * 0.3, 0, 70}, 3.5, {birch_bark, 0, barked, 0}));
    add_crown(out, {0, 0, 86}, {20, 18, 34}, 34, 8, 361, sway);
    return out;
}

// An object set of these frames, each cut to its own pixels.
objects_res::objects_res_set animated_set(const std::vector<shapes>& frames, u16 delay) {
    objects_res::object_art art;
    for (const shapes& model : frames) art.frames.push_back(posed_frame(model));
    art.frame_delay = delay;
    return objects_res::object_set(art);
}

// ---------------------------------------------------------------- chest and campfire

shapes chest() {
    shapes out;
    const double turn = 45;
    // The body is 32 by 20 by 16. The lid is a capsule of radius 9.5 along its top edge. The iron
    // bands exceed the wood slightly (10.6 and 8.3 half-extents, capsule radius 10.1), so they
    // show over it. The brass plate at y = -10.8 sits just past the front face at -10.
    add_box(out, {0, 0, 8}, {16, 10, 8}, turn, {chest_wood, 0, nullptr, 0});
    out.push_back(capsule(turned({-16, 0, 16}, turn), turned({16, 0, 16}, turn), 9.5, look(chest_wood, 1)));
    for (const double x : {-11.0, 11.0}) {
        add_box(out, turned({x, 0, 8}, turn), {1.2, 10.6, 8.3}, turn, look(chest_iron));
        out.push_back(capsule(turned({x - 1.2, 0, 16}, turn), turned({x + 1.2, 0, 16}, turn), 10.1, look(chest_iron)));
    }
    add_box(out, turned({0, -10.8, 12}, turn), {2.5, 0.6, 3}, turn, look(brass, 2));
    return out;
}

shapes campfire_model() {
    shapes out;
    for (int i = 0; i < 9; ++i) {
        const double a = 2 * M_PI * i / 9;
        // Nine stones ring the fire on an ellipse 15 by 11. Each radius is 4 plus a hashed amount.
        out.push_back(ball({15 * std::cos(a), 11 * std::sin(a), 3}, 4 + hash01(i, 0, 371), look(fire_stone)));
    }
    out.push_back(ball({0, 0, 0.5}, 10, look(ash)));
    out.push_back(capsule({-10, -4, 4}, {8, 5, 7}, 2.6, look(log)));
    out.push_back(capsule({9, -5, 4}, {-7, 6, 7}, 2.6, look(log)));
    for (int i = 0; i < 5; ++i) out.push_back(ball({-4 + 2.0 * i, (i % 2) * 3.0 - 1, 5}, 2.2, look(ember, 3)));
    return out;
}

objects_res::objects_res_set campfire_set() {
    objects_res::object_art art;
    art.frames = {posed_frame(campfire_model())};
    art.frames[0].shadow.clear();  // a fire casts none
    // Flame pictures are 16 x 26; their top-left from the fire's centre.
    art.flames = {{0, -14, -30}, {1, -5, -34}, {2, -10, -26}};
    return objects_res::object_set(art);
}

}  // namespace

void add_object_palettes(fixture::graph_res_contents& graph) {
    const palette house = ramp_palette({rgb(4, 4, 3), rgb(23, 21, 16), rgb(9, 6, 4), rgb(13, 9, 6), rgb(14, 13, 12),
                                        rgb(12, 7, 4), rgb(4, 5, 7), rgb(18, 15, 11), rgb(13, 12, 11), rgb(9, 9, 10)});
    const palette trees = ramp_palette({rgb(4, 4, 3), rgb(10, 7, 5), rgb(14, 11, 8), rgb(8, 13, 4), rgb(4, 8, 3),
                                        rgb(13, 18, 6), rgb(23, 23, 20)});
    const palette camp = ramp_palette({rgb(4, 4, 3), rgb(14, 9, 5), rgb(9, 9, 10), rgb(24, 19, 7), rgb(11, 7, 4),
                                       rgb(29, 14, 3), rgb(13, 13, 12), rgb(9, 8, 8)});
    fixture::set_graph_palette(graph, cat::palette_house, house.data());
    fixture::set_graph_palette(graph, cat::palette_trees, trees.data());
    fixture::set_graph_palette(graph, cat::palette_camp, camp.data());
    add_wolf_palette(graph);
}

objects_res::objects_res_contents object_sets() {
    objects_res::objects_res_contents sets;
    sets[cat::wolf_set] = wolf_set();
    sets[cat::house.id] = house_set();
    // The headman's house gets a copy of the same set.
    sets[cat::headman_house_set] = sets[cat::house.id];
    sets[cat::oak.id] = animated_set({oak()}, 0);
    std::vector<shapes> birch_frames;
    // There is one birch model for each catalogue frame, so the sway cycle closes when the
    // animation loops.
    for (int f = 0; f < cat::birch.frames; ++f) birch_frames.push_back(birch(f));
    sets[cat::birch.id] = animated_set(birch_frames, cat::birch.frame_delay);
    sets[cat::chest.id] = animated_set({chest()}, 0);
    sets[cat::campfire.id] = campfire_set();
    for (int state = 0; state < cat::pier_states; ++state) sets[cat::pier_first_set + state] = pier_set(state);
    return sets;
}

}  // namespace sample_world::art
