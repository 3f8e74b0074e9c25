#pragma once
// Pouring one item into another: the recipe table decides what the first
// becomes, what is left of the second, the result's potency and how much the
// mixer learns. Exported with its original signature, so other programs that
// brewed through it still can.
#include "base/types.h"

struct unit;
struct baseobject;

// Mixes b into a. An item freed here (category 0xFF) stays in whatever list
// holds it; the caller takes it out.
extern "C" void VELT_mixmagics(unit* mixer, baseobject* a, baseobject* b);
