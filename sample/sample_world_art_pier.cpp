// Kiringholm's pier in its seven building states (OBJECTS.RES sets
// 311-317): a timber deck on posts running from the shore north-east into
// the lake, raised stage by stage, standing, burning, fallen in and left as
// charred stumps.
#include <cmath>
#include <numbers>

#include "sample/sample_world_art.h"
#include "sample/sample_world_art_contents.h"
#include "sample/sample_world_catalogue.h"

namespace sample_world::art {
namespace cat = catalogue;
namespace {

using shapes = std::vector<shape>;

// Ramps of the outdoor palette (the props' own).
constexpr int wood = 5, wood_dark = 6, rope = 9;

constexpr double length = 170, half_width = 18, deck_height = 12;
constexpr int bays = 4;  // post pairs stand at the shore end and after each bay

// Along the deck (north-east) and across it (north-west), from the origin
// at the middle of its shore end.
const vec3 along{1 / std::numbers::sqrt2, 1 / std::numbers::sqrt2, 0};
const vec3 across{-1 / std::numbers::sqrt2, 1 / std::numbers::sqrt2, 0};

vec3 deck_point(double a, double b, double z) { return along * a + across * b + vec3{0, 0, z}; }

int planks(int ramp, int shade, vec3 at, vec3) {
    const double a = dot(at, along) + 50;
    if (std::fmod(a, 9) < 1.2) return index_of(ramp, shade - 3);
    return index_of(ramp, shade + static_cast<int>(2 * hash01(static_cast<int>(a / 9), 0, 381)) - 1);
}

paint look(int ramp, int lift = 0) { return {ramp, lift, nullptr, 0}; }

// The post pairs of the first `pairs` bays' ends, `height` above the water.
void add_posts(shapes& out, int pairs, double height, paint p) {
    for (int k = 0; k < pairs; ++k)
        for (const double side : {-half_width + 2, half_width - 2}) {
            const vec3 foot = deck_point(length * k / bays, side, 0);
            out.push_back(capsule(foot, foot + vec3{0, 0, height}, 2.6, p));
        }
}

// The two beams the planks rest on, the whole length.
void add_stringers(shapes& out, paint p) {
    for (const double side : {-half_width + 2, half_width - 2})
        out.push_back(capsule(deck_point(0, side, deck_height - 2), deck_point(length, side, deck_height - 2), 2, p));
}

// Planks from the shore out to `reach` of the length, the far end dropped
// to `far_z` (a deck that has fallen in).
void add_deck(shapes& out, double reach, paint p, double far_z = deck_height) {
    out.push_back(flat({deck_point(0, -half_width, deck_height), deck_point(0, half_width, deck_height),
                        deck_point(length * reach, half_width, far_z), deck_point(length * reach, -half_width, far_z)},
                       p));
}

shapes pier(int state) {
    shapes out;
    const paint timber{wood, 0, planks, 0}, charred = look(wood_dark, -4);
    switch (state) {
    case 0: add_posts(out, 3, deck_height, look(wood)); break;
    case 1:
        add_posts(out, bays + 1, deck_height, look(wood));
        add_stringers(out, look(wood_dark));
        break;
    case 2:
        add_posts(out, bays + 1, deck_height, look(wood));
        add_stringers(out, look(wood_dark));
        add_deck(out, 0.5, timber);
        break;
    case 3:
    case cat::pier_burning: {
        const bool burning = state == cat::pier_burning;
        add_posts(out, bays + 1, deck_height, burning ? look(wood_dark) : look(wood));
        add_deck(out, 1.0, burning ? paint{wood_dark, -2, planks, 0} : timber);
        // A bollard at the far end with a coil of rope.
        const vec3 bollard = deck_point(length - 8, half_width - 6, deck_height);
        out.push_back(capsule(bollard, bollard + vec3{0, 0, 14}, 3.2, look(wood_dark)));
        out.push_back(capsule(bollard + vec3{-4, 0, 3}, bollard + vec3{4, 0, 3}, 2.2, look(rope)));
        break;
    }
    case 5:
        add_posts(out, bays + 1, deck_height - 5, charred);
        add_deck(out, 0.55, paint{wood_dark, -3, planks, 0}, 1);
        break;
    default: add_posts(out, bays + 1, 5, charred); break;
    }
    return out;
}

}  // namespace

objects_res::objects_res_set pier_set(int state) {
    objects_res::object_art art;
    art.frames = {posed_frame(pier(state))};
    if (state == cat::pier_burning) {
        // Fire casts no shadow; two flames on the deck, their pictures'
        // top-left from the shore end.
        art.frames[0].shadow.clear();
        const vec3 near = deck_point(length * 0.3, 0, deck_height), far = deck_point(length * 0.7, 0, deck_height);
        auto on_screen = [](vec3 p, i8 type) {
            return object_flame{type, static_cast<i16>(std::lround(p.x) - 8),
                                static_cast<i16>(std::lround(-p.y * ground_squash - p.z) - 24)};
        };
        art.flames = {on_screen(near, 0), on_screen(far, 1)};
    }
    return objects_res::object_set(art);
}

}  // namespace sample_world::art
