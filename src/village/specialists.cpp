#include "village/specialists.h"

// TODO(unbuilt): the day's allowances, and the shelf's empty or weak entries brewed or mixed.
void village_alchemist(village*) {}

// TODO(unbuilt): the next missing product forged, or the garrison armed from the stock.
void village_smith(village*) {}

// TODO(unbuilt): every so often the garrison gains experience and rises in level.
void village_trainer(village*) {}

// TODO(unbuilt): entry b mixed into entry a, the result moved to the target entry.
i32 village_mix_potions(village*, unit*, i32, i32, i32) { return 0; }
