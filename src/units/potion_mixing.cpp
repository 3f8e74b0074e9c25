#include "units/potion_mixing.h"

// TODO(unbuilt): a becomes what the first matching recipe makes of it, b is freed or changed, the potency follows the recipe's rule and the mixer's mixing skill grows.
extern "C" void VELT_mixmagics(unit*, baseobject*, baseobject*) {}
