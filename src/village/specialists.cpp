#include "village/specialists.h"

// TODO(unbuilt): every so often the garrison gains experience and rises in level.
void village_trainer(village*) {}
