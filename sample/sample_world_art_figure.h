#pragma once
// The human figure of the sample world: a body posed by joint angles, with
// every piece of equipment that the figure layers show, as shapes tagged by
// their layer. sample_world_art_figures.cpp turns them into HEROES.RES
// frames; sample_world_art_doll.cpp draws the same body larger for the
// paper doll.
#include <vector>

#include "sample/sample_world_art.h"

namespace sample_world::art::figure {

// Ramps of the body palettes (the unit's own palette).
enum body_ramp { skin = 1, hair, tunic, trousers, leather, dark, trim };
// Ramps of the equipment palettes: weapons (palette 2) and the armour,
// helmet and shield kinds' own palettes.
enum weapon_ramp { steel = 1, wood, grip, brass, string, feather };
enum armour_ramp { hide = 1, hide_dark, studs };
enum helmet_ramp { iron = 1, lining, helmet_brass };
enum shield_ramp { field = 1, rim, emblem, boards };

// Layers of a frame (a layer number of the figure, as the game composes
// them), and which are pictures of things held in the hands.
constexpr int layer_body = 0;
constexpr int sword_hand = 1, sword_belt = 2, sword_off_hand = 3, sword_off_belt = 4;
constexpr int axe_hand = 5, axe_belt = 6, axe_off_hand = 7, axe_off_belt = 8;
constexpr int bow_hand = 19, bow_back = 20;
constexpr int armour = 23;
constexpr int shield_arm = 30, shield_back = 36;
constexpr int helmet = 43;
constexpr int figure_layers[] = {layer_body, sword_hand, sword_belt, sword_off_hand, sword_off_belt, axe_hand, axe_belt,
                                 axe_off_hand, axe_off_belt, bow_hand, bow_back, armour, shield_arm, shield_back,
                                 helmet};

// Angles in radians. An arm's pitch swings it forward and up from hanging
// (pi / 2 points ahead, pi straight up), its spread lifts it sideways, its
// elbow bends the forearm further forward. A leg's swing moves it forward,
// its knee bends the shin back.
struct arm_pose {
    double pitch = 0.05, spread = 0.1, elbow = 0.15;
};
struct pose {
    double leg_swing[2] = {0, 0};  // left, right
    double knee[2] = {0.05, 0.05};
    arm_pose arm[2];               // left, right
    double lean = 0;               // the upper body forward
    double twist = 0;              // the shoulders turned to the left
    double head_turn = 0, head_tilt = 0;
    // What the hands hold: the right hand's blade and the left hand's blade
    // as directions (pitch, spread), the bow's draw (0 slack - 1 full, with
    // an arrow from 0.2 on; below 0 no arrow is nocked) and the shield's
    // lift toward the face.
    double blade_pitch = 1.2, blade_spread = 0;
    double off_blade_pitch = 1.2;
    double draw = -1;
    double shield_lift = 0;
    // The whole body falling about its feet: backward (negative) or
    // forward, and sideways; how far the hips sink.
    double fall = 0, roll = 0, sink = 0;
    double yaw = 0;  // degrees the whole figure turns as it falls, so no body lies straight toward the viewer
    bool long_hair = false;  // the paper doll's second body
    // Put the body's lowest point on the ground.
    bool settle = false;
    // What the hands can hold in this pose: 0 anything, 1 melee weapons and
    // the shield only (blows, parries), 2 the bow only (shots).
    int holds = 0;
};

// The figure in the pose, facing north (its forward), feet around the
// origin, every shape tagged with its layer.
std::vector<shape> figure_shapes(const pose& p);

// The distinct poses of the human animations, and for each action 0-20 the
// poses it plays in order (an action holds a pose by repeating it).
struct animation_plan {
    std::vector<pose> poses;
    std::vector<int> actions[21];
};
animation_plan human_animations();

// The figure's palettes: a human colour variant (by its palette number in
// the catalogue), the weapons, the leather armour, the helmet, the shield.
palette body_colours(int palette_number);
palette weapon_colours();
palette armour_colours();
palette helmet_colours();
palette shield_colours();

// The shapes of one layer.
std::vector<shape> layer_shapes(const std::vector<shape>& all, int layer);
// The model turned from facing north to `facing`.
std::vector<shape> facing_way(std::vector<shape> shapes, int facing);

}  // namespace sample_world::art::figure
