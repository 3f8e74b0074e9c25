#include "shell/creation.h"
#include "units/units.h"

unit hero_backup;

// TODO(unbuilt): read class k's hero from its world database, with the class preset.
void choose_class(i32) {}

// TODO(unbuilt): the eleven display items of the creation screen.
void prepare_creation_screen() {}
