#include "shell/creation.h"
#include "shell/game_state.h"

// TODO(unbuilt): read class k's hero from its world database, with the class preset.
void choose_class(i32) {}

// TODO(unbuilt): the eleven display items of the creation screen.
void prepare_creation_screen() {}

// TODO(unbuilt): the creation sheet's clicks: class, attribute and skill points, start and back.
void creation_tick() {}
