#pragma once
// The periodic update of villages, clans and timed effects.
void world_update();
