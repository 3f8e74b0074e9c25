#include "village/specialists.h"

// TODO(unbuilt): the next missing product forged, or the garrison armed from the stock.
void village_smith(village*) {}

// TODO(unbuilt): every so often the garrison gains experience and rises in level.
void village_trainer(village*) {}
