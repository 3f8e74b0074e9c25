#include "village/world_update.h"

// TODO(unbuilt): villages earn, build and decay; effects run out; raiders roam (two ticks in 16).
void world_update() {}
