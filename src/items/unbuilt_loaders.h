#pragma once
// Ground-pile calls of the world database loader whose real home is not
// written yet.
#include "shell/types.h"

struct ground_pile;

// The interface image drawn for the pile: the generic pile picture when it
// holds a second item or any money, else its first item's ground picture.
u16 ground_pile_sprite(const ground_pile* pile);
