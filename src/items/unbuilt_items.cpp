#include "items/unbuilt_items.h"

// TODO(unbuilt): carry out the potion's effect on the unit or mix it into the target; 1 when something happened.
i32 use_potion(unit*, baseobject*, baseobject*) { return 0; }

// TODO(unbuilt): carry out the special item's effect on the unit or the target; 1 when something happened.
i32 use_special_item(unit*, baseobject*, baseobject*) { return 0; }
