#include "units/unbuilt_routines.h"

// TODO(unbuilt): below 50 (flag 0x01) or 75 points (flag 0x02) of health, drink the bag's healing balm dose by dose, an empty flask becoming a jar; redraw the portrait and the bag strip.
void unit_drink_potions(unit*) {}
