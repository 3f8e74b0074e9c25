#include "ui/selection.h"
#include "ui/unbuilt_update.h"

// TODO(unbuilt): close the unit's bag strip, remove it from the selection and give an emptied selection the hero.
void deselect_unit(unit*) {}

// TODO(unbuilt): queue the member's portrait, its health tint and its selection frame in its side-panel slot.
void draw_member_portrait(unit*) {}
