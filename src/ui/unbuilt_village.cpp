#include "ui/unbuilt_village.h"

// TODO(unbuilt): close the unit's bag strip, remove it from the selection and give an emptied selection the hero.
void deselect_unit(unit*) {}
