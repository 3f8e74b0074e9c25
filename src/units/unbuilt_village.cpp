#include "units/unbuilt_village.h"

// TODO(unbuilt): take a dying action (humans by rand() % 3), health 0, mode 0; a creature of body type 15 leaves no body.
void unit_die(unit*) {}
