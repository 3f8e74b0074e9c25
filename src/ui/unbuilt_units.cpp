#include "ui/unbuilt_units.h"

// TODO(unbuilt): queue the strip's arrows, twelve slots and icons of the unit's bag and mark it as the shown strip.
void draw_bag_strip(unit*, i32) {}
