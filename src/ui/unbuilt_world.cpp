#include "ui/unbuilt_world.h"

// TODO(unbuilt): queue the member's portrait, its health bar and the darkened wounded part.
void draw_member_portrait(unit*) {}
