#include "ui/unbuilt_thinking.h"

// TODO(unbuilt): take the exit zone under the hero (or under a member standing on the hero's destination): the world map, the ship, a locked threshold or travel to a location.
void check_exit_zones(unit*) {}
